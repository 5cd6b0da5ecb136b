#pragma once
// Lets queued work (deferred closes and deletions) run, without waiting.
namespace clinictest {

void processEvents();

}  // namespace clinictest
