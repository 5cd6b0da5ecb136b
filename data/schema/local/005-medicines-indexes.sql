-- The count of medicines per category groups Fittings by sType and counts
-- sID; with both in one index it reads the index alone instead of fetching
-- every row of the table.
CREATE INDEX Fittings_sType_sID ON Fittings (sType, sID);
