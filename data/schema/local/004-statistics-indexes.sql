-- The business statistics sum every bill's lines by kind: with the amounts
-- in the index the sums are read from it alone, without the line rows.
CREATE INDEX IX_CList_Statistics ON CList (sID, sUseage, nMoney, nCount);
