-- The photo desk's database (framegrab/SysData.MDB): photos with their case
-- data, and the one settings row "sysconfig".
Create Table If Not Exists VidioBill (
  sID TEXT COLLATE NOCASE Not Null Primary Key,
  shospital TEXT COLLATE NOCASE,
  sHandler TEXT COLLATE NOCASE,
  oPicture BLOB
);
Create Table If Not Exists config (
  sID TEXT COLLATE NOCASE Not Null Primary Key,
  lAutoPrint INTEGER,
  lPreview INTEGER
);
