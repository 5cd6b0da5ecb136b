-- Sections of the statistics program's main database: one row per section
-- of the hospital, with its bed count for the monthly statistics. Keys are
-- five digits without prefix (00001, 00002 ...), drawn by the section window
-- as the highest such key plus one.
CREATE TABLE Section (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sMan     TEXT COLLATE NOCASE,
    sPhone   TEXT COLLATE NOCASE,
    sPalace  TEXT COLLATE NOCASE,
    nBed     INTEGER DEFAULT 0,
    sComment LONGTEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    nIndex   INTEGER
);
