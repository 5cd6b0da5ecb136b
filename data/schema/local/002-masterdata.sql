-- Base data of the billing and medicine programs: item categories, drugs
-- and items, employees, sections, service items and stores.
--
-- Every table keeps its text key in sID (unique) and the user-visible number
-- in OutID; nID is the database's counter. New keys are drawn by the windows
-- as the highest key of the same shape plus one:
--   FitType   5 digits                    00001
--   Fittings  "YP" + 10 digits            YP0000000001
--   ServItem  "FW" + 10 digits            FW0000000001
--   Section   "BM" + 5 digits             BM00001
--   Employee  machine id + "_" + 5 digits 00001_00001
-- Keys typed by hand in another shape are kept as typed.

-- Item categories; sUseage tells which list a category belongs to
-- (1201013 item categories, 1201039 asset categories).
CREATE TABLE FitType (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sUseage  TEXT COLLATE NOCASE,
    nIndex   INTEGER
);

-- Drugs and other chargeable items; sType is a FitType.sID.
CREATE TABLE Fittings (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sName2   TEXT COLLATE NOCASE,
    sShort2  TEXT COLLATE NOCASE,
    sModel   TEXT COLLATE NOCASE,
    sUnit    TEXT COLLATE NOCASE,
    nPrice   CURRENCY DEFAULT 0,
    sType    TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sComment TEXT COLLATE NOCASE,
    sCompID  TEXT COLLATE NOCASE,
    sUseage  TEXT COLLATE NOCASE,
    sStand   TEXT COLLATE NOCASE,
    nIndex   INTEGER
);
CREATE INDEX Fittings_sType ON Fittings (sType);

-- Staff; sSection is a Section.sID. lSex true is male.
CREATE TABLE Employee (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    lSex     BOOLEAN DEFAULT 1,
    lLocked  BOOLEAN DEFAULT 0,
    dBorn    DATETIME,
    dWork    DATETIME,
    sCert    TEXT COLLATE NOCASE,
    sMobile  TEXT COLLATE NOCASE,
    sPalace  TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    sSection TEXT COLLATE NOCASE,
    sPayType TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sType    TEXT COLLATE NOCASE,
    nIndex   INTEGER
);

-- Sections (departments and wards); sCompID is the branch company.
CREATE TABLE Section (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sMan     TEXT COLLATE NOCASE,
    sPhone   TEXT COLLATE NOCASE,
    sEmail   TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sComment TEXT COLLATE NOCASE,
    sCompID  TEXT COLLATE NOCASE,
    nIndex   INTEGER
);

-- Diagnosis and treatment services that service lines of a bill pick;
-- sType is a FitType.sID.
CREATE TABLE ServItem (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sType    TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sComment TEXT COLLATE NOCASE,
    sCompID  TEXT COLLATE NOCASE,
    sUseage  TEXT COLLATE NOCASE,
    sUnit    TEXT COLLATE NOCASE,
    sStand   TEXT COLLATE NOCASE,
    sModel   TEXT COLLATE NOCASE,
    nPrice   CURRENCY DEFAULT 0,
    nIndex   INTEGER
);

-- Stores, offered by the base-data picker; the data clean-up empties it
-- with the other base tables.
CREATE TABLE Storer (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sMan     TEXT COLLATE NOCASE,
    sPhone   TEXT COLLATE NOCASE,
    sPalace  TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    sComment TEXT COLLATE NOCASE,
    sCompID  TEXT COLLATE NOCASE,
    nIndex   INTEGER
);
