#pragma once
// Defaults of the configuration records, SysConfig.ini in and out, and the
// field captions of the tool's datasets. The routines reach the main window
// only through Frm_MDI.
#include "DataDefine.h"

#include "IniFile.h"

namespace platform {
class Dataset;
}

namespace linkset {

bool InitStoreCheckerConfig(_StoreCheckerConfig& config);
bool InitAccountConfig(_AccountConfig& config);
/// Every default of the record (the account set and stock fields included).
bool InitSysConfig(_SysConfig& config);

/// SysConfig.ini opened for one pass: read from the snapshot taken at
/// opening, or written as one batch when the pass ends.
struct OpenIni {
    explicit OpenIni(const QString& path);
    platform::IniFile file;
    platform::IniDocument snapshot;
    QList<platform::IniEntry> pending;

    std::optional<QString> text(const QString& section, const QString& key) const;
    std::optional<QByteArray> bytes(const QString& section, const QString& key) const;
    void put(const QString& section, const QString& key, const QString& value);
    void putBytes(const QString& section, const QString& key, const QByteArray& value);
};

/// Writes the file when force is set or it does not exist (the local
/// database's name and scrambled password, title, service and period field
/// names, then the account set), otherwise reads it into the globals and
/// the record by the per-key rules. An empty file name means Frm_MDI's
/// sIniFileName. Errors (a file that cannot be read or written, a password
/// that cannot be stored) are thrown. True.
bool ReadWriteSysConfigIni(const QString& fileName, _SysConfig& config, bool force);
/// The sections 帐套配置 and 数据库配置: written when `write` is set or the
/// file does not exist, else read by their per-key rules. True.
bool ReadWriteAccountIni(OpenIni& ini, _SysConfig& config, bool write);

/// Captions, visibility and widths of the fields the dataset has, from the
/// record of Frm_MDI. 0 without a dataset, else 1.
int SetFieldCaptions(platform::Dataset* dataset);

}  // namespace linkset
