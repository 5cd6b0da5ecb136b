-- Sections of the hospital in the main database on SQL Server (the embedded
-- engine builds the same table from data/schema/main/001-section.sql).
-- Run with sqlcmd (batches separated by GO) on a new database.

CREATE TABLE Section (
    nID      int IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(20) NOT NULL UNIQUE,
    sName    varchar(50) NULL,
    sShort   varchar(20) NULL,
    sMan     varchar(50) NULL,
    sPhone   varchar(50) NULL,
    sPalace  varchar(100) NULL,
    nBed     int NULL DEFAULT 0,
    sComment text NULL,
    lEnable  bit NULL DEFAULT 1,
    nIndex   int NULL
);
GO
