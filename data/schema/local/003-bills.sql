-- Bills of the outpatient billing program: one header row per bill in CBill
-- (outpatient receipts sUseage '1102001', discharge bills '1105003') and its
-- lines in CList (drug lines sUseage '1201003', service lines '1201043'),
-- joined by the bill number sID.
CREATE TABLE CBill (
    nID        INTEGER PRIMARY KEY AUTOINCREMENT,
    sID        TEXT COLLATE NOCASE NOT NULL,
    OutID      TEXT COLLATE NOCASE,
    sUseage    TEXT COLLATE NOCASE,
    dDate      DATETIME,
    dDate1     DATETIME,
    dDate2     DATETIME,
    dBegin     DATETIME,
    dEnd       DATETIME,
    dCreate    DATETIME,
    sCustName  TEXT COLLATE NOCASE,
    sCustID    TEXT COLLATE NOCASE,
    sAddress   TEXT COLLATE NOCASE,
    sSection1  TEXT COLLATE NOCASE,
    sDiagnose  TEXT COLLATE NOCASE,
    sCasher    TEXT COLLATE NOCASE,
    sUser      TEXT COLLATE NOCASE,
    nMoney     CURRENCY DEFAULT 0,
    nMoney1    CURRENCY DEFAULT 0,
    nMoney2    CURRENCY DEFAULT 0,
    nMoney3    CURRENCY DEFAULT 0,
    nMoney4    CURRENCY DEFAULT 0,
    nPreMoney  CURRENCY DEFAULT 0,
    nReMoney   CURRENCY DEFAULT 0,
    nLeftMoney CURRENCY DEFAULT 0,
    sComment   LONGTEXT COLLATE NOCASE
);

-- A bill number names one bill only: two windows or workstations that drew
-- the same number cannot both store it (the second one draws again).
CREATE UNIQUE INDEX IX_CBill_sID ON CBill (sID);
-- The bill windows list one kind of bill in number order.
CREATE INDEX IX_CBill_sUseage_sID ON CBill (sUseage, sID);
-- The business statistics filter by date and by bill maker.
CREATE INDEX IX_CBill_dDate ON CBill (dDate);
CREATE INDEX IX_CBill_sUser ON CBill (sUser);

CREATE TABLE CList (
    nID       INTEGER PRIMARY KEY AUTOINCREMENT,
    sID       TEXT COLLATE NOCASE,
    sSection  TEXT COLLATE NOCASE,
    sItemID   TEXT COLLATE NOCASE,
    sName     TEXT COLLATE NOCASE,
    sModel    TEXT COLLATE NOCASE,
    sUnit     TEXT COLLATE NOCASE,
    sStand    TEXT COLLATE NOCASE,
    nPrice    CURRENCY DEFAULT 0,
    nCount    REAL DEFAULT 0,
    nRate     REAL DEFAULT 1,
    nMoney    CURRENCY DEFAULT 0,
    sComment  TEXT COLLATE NOCASE,
    dCreate   DATETIME,
    sUseage   TEXT COLLATE NOCASE
);

-- The lines of one bill, and the statistics' sums per bill and line kind.
CREATE INDEX IX_CList_sID_sUseage ON CList (sID, sUseage);

-- Every bill line with its section, its item category (drug lines from
-- Fittings, service lines from ServItem) and the header of its bill (Null
-- while the bill is not saved yet). Read by bill printing.
CREATE VIEW vListMedicalTypeFullCheck AS
SELECT L.nID AS nID,
       L.sID AS sID,
       IFNULL(L.sSection, '') AS sSection,
       IFNULL(S.sName, '') AS sSectionName,
       L.sItemID AS sItemID,
       L.sName AS sName,
       L.sModel AS sModel,
       L.sUnit AS sUnit,
       L.sStand AS sStand,
       L.nPrice AS nPrice,
       L.nCount AS nCount,
       L.nRate AS nRate,
       L.nMoney AS nMoney,
       L.sComment AS sComment,
       L.sUseage AS sUseage,
       T.sID AS sTypeID,
       T.sName AS sTypeName,
       B.OutID AS OutID,
       B.dDate AS dDate,
       B.sCustName AS sCustName,
       B.sCustID AS sCustID,
       B.sCasher AS sCasher,
       B.sUser AS sUser,
       B.nMoney AS nBillMoney
FROM CList L
LEFT JOIN Section S ON S.sID = L.sSection
LEFT JOIN Fittings F ON IFNULL(L.sUseage, '') <> '1201043' AND F.sID = L.sItemID
LEFT JOIN ServItem V ON L.sUseage = '1201043' AND V.sID = L.sItemID
LEFT JOIN FitType T ON T.sID = COALESCE(F.sType, V.sType)
LEFT JOIN CBill B ON B.sID = L.sID
ORDER BY L.nID;

-- One row per section of a bill (sBaseID the section key, '' for lines
-- without one), with the section's line count and money.
CREATE VIEW vListSectionSum AS
SELECT G.sID AS sID,
       G.sBaseID AS sBaseID,
       IFNULL(S.sName, '') AS sName,
       G.nCount AS nCount,
       G.nMoney AS nMoney
FROM (SELECT L.sID AS sID,
             IFNULL(L.sSection, '') AS sBaseID,
             COUNT(*) AS nCount,
             SUM(L.nMoney) AS nMoney
      FROM CList L
      GROUP BY L.sID, IFNULL(L.sSection, '')) G
LEFT JOIN Section S ON S.sID = G.sBaseID
ORDER BY G.sID, G.sBaseID;

-- One row per item category of a bill with its money, and the bill's header
-- for the discharge bill's merged print.
CREATE VIEW vListTypeSum AS
SELECT G.sID AS sID,
       G.sTypeID AS sTypeID,
       G.sTypeName AS sTypeName,
       G.nCount AS nCount,
       G.nMoney AS nMoney,
       B.OutID AS OutID,
       B.dDate AS dDate,
       B.dBegin AS dBegin,
       B.dEnd AS dEnd,
       B.sCustName AS sCustName,
       B.sCustID AS sCustID,
       B.sAddress AS sAddress,
       B.sSection1 AS sSection1,
       B.sDiagnose AS sDiagnose,
       B.sCasher AS sCasher,
       B.sUser AS sUser,
       B.nMoney AS nBillMoney,
       B.nPreMoney AS nPreMoney,
       B.nReMoney AS nReMoney,
       B.nLeftMoney AS nLeftMoney
FROM (SELECT V.sID AS sID,
             IFNULL(V.sTypeID, '') AS sTypeID,
             IFNULL(V.sTypeName, '未分类') AS sTypeName,
             COUNT(*) AS nCount,
             SUM(V.nMoney) AS nMoney
      FROM vListMedicalTypeFullCheck V
      GROUP BY V.sID, IFNULL(V.sTypeID, ''), IFNULL(V.sTypeName, '未分类')) G
LEFT JOIN CBill B ON B.sID = G.sID
ORDER BY G.sID, G.sTypeID;
