-- The name/value configuration table of every installation's SysData.MDB.
-- One row per setting; the value sits in the column named after its type
-- letter (S text, N number, L logical). Names are unique without regard to
-- case, as the settings are looked up.
CREATE TABLE KtConfig (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sName    TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sType    TEXT COLLATE NOCASE NOT NULL DEFAULT 'S',
    SValue   TEXT COLLATE NOCASE,
    NValue   REAL,
    LValue   BOOLEAN,
    lEnable  BOOLEAN NOT NULL DEFAULT 1,
    nSysFlag INTEGER
);
