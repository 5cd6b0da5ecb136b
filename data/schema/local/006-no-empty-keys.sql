-- No base row is keyed by an empty (or blank) text any more, and nothing
-- looks one up by such a key.
--
-- The master-data windows used to store a row whose key had been cleared,
-- and the bill windows stored '' for a line without a section, so every such
-- line was shown and printed as the blank-keyed section. From here on:
--   1. a base row with a blank key gets the next key of its table's shape
--      (and that key as its number when it had none);
--   2. a category or section that staff and items picked by that blank key
--      follows the row to its new key; other blank references become Null;
--   3. bill lines without a section hold Null;
--   4. the line views join a section, an item and a category only by a key
--      that is not blank.

-- 1. New keys: the highest counter of the table's key shape plus the row's
-- place among the blank-keyed rows (by nID).
CREATE TEMP TABLE BlankKeys (sTable TEXT, nID INTEGER, sOld TEXT, sNew TEXT);

INSERT INTO BlankKeys (sTable, nID, sOld, sNew)
SELECT 'FitType', nID, sID,
       printf('%05d', (SELECT IFNULL(MAX(CAST(sID AS INTEGER)), 0) FROM FitType
                       WHERE sID GLOB '[0-9][0-9][0-9][0-9][0-9]')
                      + ROW_NUMBER() OVER (ORDER BY nID))
FROM FitType WHERE TRIM(sID, ' 　' || char(9)) = '';

INSERT INTO BlankKeys (sTable, nID, sOld, sNew)
SELECT 'Fittings', nID, sID,
       'YP' || printf('%010d', (SELECT IFNULL(MAX(CAST(SUBSTR(sID, 3) AS INTEGER)), 0) FROM Fittings
                                WHERE sID GLOB 'YP[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]')
                               + ROW_NUMBER() OVER (ORDER BY nID))
FROM Fittings WHERE TRIM(sID, ' 　' || char(9)) = '';

INSERT INTO BlankKeys (sTable, nID, sOld, sNew)
SELECT 'ServItem', nID, sID,
       'FW' || printf('%010d', (SELECT IFNULL(MAX(CAST(SUBSTR(sID, 3) AS INTEGER)), 0) FROM ServItem
                                WHERE sID GLOB 'FW[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]')
                               + ROW_NUMBER() OVER (ORDER BY nID))
FROM ServItem WHERE TRIM(sID, ' 　' || char(9)) = '';

INSERT INTO BlankKeys (sTable, nID, sOld, sNew)
SELECT 'Section', nID, sID,
       'BM' || printf('%05d', (SELECT IFNULL(MAX(CAST(SUBSTR(sID, 3) AS INTEGER)), 0) FROM Section
                               WHERE sID GLOB 'BM[0-9][0-9][0-9][0-9][0-9]')
                              + ROW_NUMBER() OVER (ORDER BY nID))
FROM Section WHERE TRIM(sID, ' 　' || char(9)) = '';

-- The billing and medicine programs work as machine 00001.
INSERT INTO BlankKeys (sTable, nID, sOld, sNew)
SELECT 'Employee', nID, sID,
       '00001_' || printf('%05d', (SELECT IFNULL(MAX(CAST(SUBSTR(sID, 7) AS INTEGER)), 0) FROM Employee
                                   WHERE sID GLOB '00001_[0-9][0-9][0-9][0-9][0-9]')
                                  + ROW_NUMBER() OVER (ORDER BY nID))
FROM Employee WHERE TRIM(sID, ' 　' || char(9)) = '';

UPDATE FitType SET
    sID = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'FitType' AND k.nID = FitType.nID),
    OutID = CASE WHEN TRIM(IFNULL(OutID, ''), ' 　' || char(9)) = ''
                 THEN (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'FitType' AND k.nID = FitType.nID)
                 ELSE OutID END
WHERE nID IN (SELECT nID FROM BlankKeys WHERE sTable = 'FitType');

UPDATE Fittings SET
    sID = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Fittings' AND k.nID = Fittings.nID),
    OutID = CASE WHEN TRIM(IFNULL(OutID, ''), ' 　' || char(9)) = ''
                 THEN (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Fittings' AND k.nID = Fittings.nID)
                 ELSE OutID END
WHERE nID IN (SELECT nID FROM BlankKeys WHERE sTable = 'Fittings');

UPDATE ServItem SET
    sID = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'ServItem' AND k.nID = ServItem.nID),
    OutID = CASE WHEN TRIM(IFNULL(OutID, ''), ' 　' || char(9)) = ''
                 THEN (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'ServItem' AND k.nID = ServItem.nID)
                 ELSE OutID END
WHERE nID IN (SELECT nID FROM BlankKeys WHERE sTable = 'ServItem');

UPDATE Section SET
    sID = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Section' AND k.nID = Section.nID),
    OutID = CASE WHEN TRIM(IFNULL(OutID, ''), ' 　' || char(9)) = ''
                 THEN (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Section' AND k.nID = Section.nID)
                 ELSE OutID END
WHERE nID IN (SELECT nID FROM BlankKeys WHERE sTable = 'Section');

UPDATE Employee SET
    sID = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Employee' AND k.nID = Employee.nID),
    OutID = CASE WHEN TRIM(IFNULL(OutID, ''), ' 　' || char(9)) = ''
                 THEN (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Employee' AND k.nID = Employee.nID)
                 ELSE OutID END
WHERE nID IN (SELECT nID FROM BlankKeys WHERE sTable = 'Employee');

-- 2. Items and staff picked their category or section from a list, so a
-- blank reference to a blank-keyed row was a real choice: it follows the
-- row. Without such a row it meant "none".
UPDATE Fittings SET sType = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'FitType' AND k.sOld = Fittings.sType)
WHERE TRIM(sType, ' 　' || char(9)) = '';

UPDATE ServItem SET sType = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'FitType' AND k.sOld = ServItem.sType)
WHERE TRIM(sType, ' 　' || char(9)) = '';

UPDATE Employee SET sSection = (SELECT k.sNew FROM BlankKeys k WHERE k.sTable = 'Section' AND k.sOld = Employee.sSection)
WHERE TRIM(sSection, ' 　' || char(9)) = '';

DROP TABLE BlankKeys;

-- 3. A bill line's blank section was the bill window's "no section".
UPDATE CList SET sSection = NULL WHERE TRIM(sSection, ' 　' || char(9)) = '';

-- 4. The line views again, joining only by keys that are not blank
-- (vListTypeSum reads vListMedicalTypeFullCheck and follows it unchanged).
DROP VIEW vListSectionSum;
DROP VIEW vListMedicalTypeFullCheck;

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
LEFT JOIN Section S ON S.sID = NULLIF(TRIM(L.sSection), '')
LEFT JOIN Fittings F ON IFNULL(L.sUseage, '') <> '1201043' AND F.sID = NULLIF(TRIM(L.sItemID), '')
LEFT JOIN ServItem V ON L.sUseage = '1201043' AND V.sID = NULLIF(TRIM(L.sItemID), '')
LEFT JOIN FitType T ON T.sID = NULLIF(TRIM(COALESCE(F.sType, V.sType)), '')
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
LEFT JOIN Section S ON S.sID = NULLIF(TRIM(G.sBaseID), '')
ORDER BY G.sID, G.sBaseID;
