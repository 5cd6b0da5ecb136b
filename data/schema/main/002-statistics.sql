-- The statistics program's tables in the main database, with the main
-- database's own configuration table and its users.
--
-- A monthly report is one QBill row and one QList row per section; a
-- section row holds up to 49 figures (nV1 .. nV49). Querys lists the report
-- types and the template each prints with. Dept and DeptSection say which
-- sections fill the grid of each report type's department.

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

-- Users of the main database; the programs look up the id by the name.
-- No password is kept here.
CREATE TABLE logUsers (
    nID       INTEGER PRIMARY KEY AUTOINCREMENT,
    sID       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sUserName TEXT COLLATE NOCASE NOT NULL UNIQUE
);

CREATE TABLE Querys (
    nID         INTEGER PRIMARY KEY AUTOINCREMENT,
    sID         TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sName       TEXT COLLATE NOCASE,
    sReportFile TEXT COLLATE NOCASE,
    sComment    LONGTEXT COLLATE NOCASE
);

CREATE TABLE Qtype (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sName    TEXT COLLATE NOCASE,
    sComment LONGTEXT COLLATE NOCASE
);

CREATE TABLE QBill (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    dDate    DATETIME,
    sUseage  TEXT COLLATE NOCASE,
    nDay     INTEGER,
    sTitle   TEXT COLLATE NOCASE,
    sCompany TEXT COLLATE NOCASE,
    sInputer TEXT COLLATE NOCASE,
    sComment LONGTEXT COLLATE NOCASE,
    nYear    INTEGER,
    nMonth   INTEGER,
    nIndex   INTEGER
);
CREATE INDEX IX_QBill_Useage_Date ON QBill (sUseage, dDate);

CREATE TABLE QList (
    nID  INTEGER PRIMARY KEY AUTOINCREMENT,
    sID  TEXT COLLATE NOCASE NOT NULL,
    sV1  TEXT COLLATE NOCASE,
    sV2  TEXT COLLATE NOCASE,
    nV1  REAL, nV2  REAL, nV3  REAL, nV4  REAL, nV5  REAL, nV6  REAL, nV7  REAL,
    nV8  REAL, nV9  REAL, nV10 REAL, nV11 REAL, nV12 REAL, nV13 REAL, nV14 REAL,
    nV15 REAL, nV16 REAL, nV17 REAL, nV18 REAL, nV19 REAL, nV20 REAL, nV21 REAL,
    nV22 REAL, nV23 REAL, nV24 REAL, nV25 REAL, nV26 REAL, nV27 REAL, nV28 REAL,
    nV29 REAL, nV30 REAL, nV31 REAL, nV32 REAL, nV33 REAL, nV34 REAL, nV35 REAL,
    nV36 REAL, nV37 REAL, nV38 REAL, nV39 REAL, nV40 REAL, nV41 REAL, nV42 REAL,
    nV43 REAL, nV44 REAL, nV45 REAL, nV46 REAL, nV47 REAL, nV48 REAL, nV49 REAL
);
CREATE INDEX IX_QList_ID_Section ON QList (sID, sV1);

CREATE TABLE Dept (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sName    TEXT COLLATE NOCASE,
    sPhone   TEXT COLLATE NOCASE,
    sComment LONGTEXT COLLATE NOCASE
);

CREATE TABLE DeptSection (
    nID        INTEGER PRIMARY KEY AUTOINCREMENT,
    sDeptID    TEXT COLLATE NOCASE NOT NULL,
    sSectionID TEXT COLLATE NOCASE NOT NULL,
    UNIQUE (sDeptID, sSectionID)
);

INSERT INTO Querys (sID, sName, sReportFile) VALUES
    ('00001', '住院工作月统计表', '住院工作月统计表.rmf'),
    ('00002', '门诊工作月统计表', '门诊工作月统计表.rmf');

INSERT INTO Dept (sID, sName) VALUES
    ('00001', '住院部'),
    ('00002', '门诊部');
