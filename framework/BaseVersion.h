#pragma once
// The framework's window bases come in two versions that share class names:
// version 1 is built into the outpatient billing and medicine register
// programs, version 2 into the statistics and case-record programs. Each
// window passes its version when it is constructed; one class serves both.
namespace framework {

enum class BaseVersion { V1 = 1, V2 = 2 };

}  // namespace framework
