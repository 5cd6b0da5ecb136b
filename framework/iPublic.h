#pragma once
// Start-up configuration of the SQL Server programs and two small helpers of
// their windows. All three reach the main window only through Frm_MDI and
// the data module only through DMain.
#include "KtDefineTypes.h"

namespace platform {
class Dataset;
}

namespace framework {

/// Connects the program to its data. The start-up calls it twice from the
/// main window's InitData: (true, false, true) opens SysData.MDB on
/// Conn_Local, reads sMachineID, sNetConnectionString, sDefaultDataBase
/// (only while empty) and sRemoteConnectionString from its KtConfig and
/// points Conn_Main at the main database without opening it; then
/// (false, true, false) reads the user's id from logUsers ("00000" when
/// there is none) and sRegName from the main database's KtConfig.
///
/// True when the steps ran. An error stops the remaining steps with the
/// message "[ReadConfigs]读取配置出错！\r" + its text (passwords masked);
/// values already read stay. Without a local database (the main window
/// warned about it when it was created) nothing runs and the result is
/// false without another message; a main connection that was never set
/// is not used.
bool ReadConfigs(bool ReadRows, bool ReadUser, bool Connect);

/// Gives the statistics fields their captions (width 10, visible,
/// writable). Fields outside the caption table are left alone. Always
/// true; an error is raised as KtError("[SetAFieldView]设置外观出错！\r" + text).
bool SetAFieldView(platform::Dataset* DataSet);

/// Both dates "no date", every text empty.
void InitQmFilter(_QmFilter& Filter);

}  // namespace framework
