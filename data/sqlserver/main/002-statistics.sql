-- Statistics tables and server objects of the main database on SQL Server.
-- The embedded engine builds the same tables from data/schema/main and runs
-- its own forms of the procedures and functions (the dialect module).
-- Run with sqlcmd (batches separated by GO) after 001-section.sql.

CREATE TABLE KtConfig (
    nID      int IDENTITY(1,1) PRIMARY KEY,
    sName    varchar(50) NOT NULL UNIQUE,
    sType    varchar(1) NOT NULL DEFAULT 'S',
    SValue   varchar(255) NULL,
    NValue   float NULL,
    LValue   bit NULL,
    lEnable  bit NOT NULL DEFAULT 1,
    nSysFlag int NULL
);
GO

CREATE TABLE logUsers (
    nID       int IDENTITY(1,1) PRIMARY KEY,
    sID       varchar(20) NOT NULL UNIQUE,
    sUserName varchar(50) NOT NULL UNIQUE
);
GO

CREATE TABLE Querys (
    nID         int IDENTITY(1,1) PRIMARY KEY,
    sID         varchar(20) NOT NULL UNIQUE,
    sName       varchar(50) NULL,
    sReportFile varchar(255) NULL,
    sComment    text NULL
);
GO

CREATE TABLE Qtype (
    nID      int IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(20) NOT NULL UNIQUE,
    sName    varchar(50) NULL,
    sComment text NULL
);
GO

CREATE TABLE QBill (
    nID      int IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(20) NOT NULL UNIQUE,
    dDate    datetime NULL,
    sUseage  varchar(20) NULL,
    nDay     int NULL,
    sTitle   varchar(100) NULL,
    sCompany varchar(100) NULL,
    sInputer varchar(50) NULL,
    sComment text NULL,
    nYear    int NULL,
    nMonth   int NULL,
    nIndex   int NULL
);
CREATE INDEX IX_QBill_Useage_Date ON QBill (sUseage, dDate);
GO

CREATE TABLE QList (
    nID  int IDENTITY(1,1) PRIMARY KEY,
    sID  varchar(20) NOT NULL,
    sV1  varchar(20) NULL,
    sV2  varchar(50) NULL,
    nV1 float NULL,
    nV2 float NULL,
    nV3 float NULL,
    nV4 float NULL,
    nV5 float NULL,
    nV6 float NULL,
    nV7 float NULL,
    nV8 float NULL,
    nV9 float NULL,
    nV10 float NULL,
    nV11 float NULL,
    nV12 float NULL,
    nV13 float NULL,
    nV14 float NULL,
    nV15 float NULL,
    nV16 float NULL,
    nV17 float NULL,
    nV18 float NULL,
    nV19 float NULL,
    nV20 float NULL,
    nV21 float NULL,
    nV22 float NULL,
    nV23 float NULL,
    nV24 float NULL,
    nV25 float NULL,
    nV26 float NULL,
    nV27 float NULL,
    nV28 float NULL,
    nV29 float NULL,
    nV30 float NULL,
    nV31 float NULL,
    nV32 float NULL,
    nV33 float NULL,
    nV34 float NULL,
    nV35 float NULL,
    nV36 float NULL,
    nV37 float NULL,
    nV38 float NULL,
    nV39 float NULL,
    nV40 float NULL,
    nV41 float NULL,
    nV42 float NULL,
    nV43 float NULL,
    nV44 float NULL,
    nV45 float NULL,
    nV46 float NULL,
    nV47 float NULL,
    nV48 float NULL,
    nV49 float NULL
);
CREATE INDEX IX_QList_ID_Section ON QList (sID, sV1);
GO

CREATE TABLE Dept (
    nID      int IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(20) NOT NULL UNIQUE,
    sName    varchar(50) NULL,
    sPhone   varchar(50) NULL,
    sComment text NULL
);
GO

CREATE TABLE DeptSection (
    nID        int IDENTITY(1,1) PRIMARY KEY,
    sDeptID    varchar(20) NOT NULL,
    sSectionID varchar(20) NOT NULL,
    CONSTRAINT UQ_DeptSection UNIQUE (sDeptID, sSectionID)
);
GO

INSERT INTO Querys (sID, sName, sReportFile) VALUES ('00001', N'住院工作月统计表', N'住院工作月统计表.rmf');
INSERT INTO Querys (sID, sName, sReportFile) VALUES ('00002', N'门诊工作月统计表', N'门诊工作月统计表.rmf');
INSERT INTO Dept (sID, sName) VALUES ('00001', N'住院部');
INSERT INTO Dept (sID, sName) VALUES ('00002', N'门诊部');
GO

-- Deletes every section row of one report.
CREATE PROCEDURE DelQListRec @sID varchar(20) AS
    DELETE FROM QList WHERE sID = @sID;
GO

-- Empties the working tables of a newly restored database: the reports and
-- their rows, the sections and their department links. The departments and
-- the report types stay.
CREATE PROCEDURE InitializeDataBase AS
BEGIN
    SET NOCOUNT ON;
    DELETE FROM QList;
    DELETE FROM QBill;
    DELETE FROM DeptSection;
    DELETE FROM Section;
END
GO

-- Two decimals: divided by 0.01, rounded to the nearest whole number with
-- ties to the even one, multiplied by 0.01 (as the entry windows compute).
CREATE FUNCTION dbo.R2 (@x float) RETURNS float AS
BEGIN
    DECLARE @q float = @x / CAST(0.01 AS float);
    DECLARE @f float = Floor(@q);
    DECLARE @d float = @q - @f;
    IF @d > 0.5 OR (@d = 0.5 AND CAST(@f AS bigint) % 2 <> 0)
        SET @f = @f + 1;
    RETURN @f * CAST(0.01 AS float);
END
GO

-- Ward summary over a date range (end day included), one row per section:
-- its name, beds and patients at the end from the latest report (as the
-- embedded engine's function takes them), patients at the start
-- from the earliest, other figures summed, totals and rates worked out again.
CREATE FUNCTION dbo.ListSumZhuYuan (@dBegin datetime, @dEnd datetime, @sUseage varchar(20))
RETURNS @t TABLE (
    sV1 varchar(20) NULL,
    sV2 varchar(50) NULL,
    nDay float NULL,
    nV1 float NULL,
    nV2 float NULL,
    nV3 float NULL,
    nV4 float NULL,
    nV5 float NULL,
    nV6 float NULL,
    nV7 float NULL,
    nV8 float NULL,
    nV9 float NULL,
    nV10 float NULL,
    nV11 float NULL,
    nV12 float NULL,
    nV13 float NULL,
    nV14 float NULL,
    nV15 float NULL,
    nV16 float NULL,
    nV17 float NULL,
    nV18 float NULL,
    nV19 float NULL,
    nV20 float NULL,
    nV21 float NULL,
    nV22 float NULL,
    nV23 float NULL,
    nV24 float NULL,
    nV25 float NULL,
    nV26 float NULL,
    nV27 float NULL,
    nV28 float NULL,
    nV29 float NULL,
    nV30 float NULL,
    nV31 float NULL,
    nV32 float NULL,
    nV33 float NULL,
    nV34 float NULL,
    nV35 float NULL,
    nV36 float NULL,
    nV37 float NULL,
    nV38 float NULL,
    nV39 float NULL,
    nV40 float NULL,
    nV41 float NULL,
    nV42 float NULL,
    nV43 float NULL,
    nV44 float NULL,
    nV45 float NULL,
    nV46 float NULL,
    nV47 float NULL,
    nV48 float NULL,
    nV49 float NULL
) AS
BEGIN
    INSERT INTO @t (sV1, sV2, nDay, nV1, nV2, nV3, nV4, nV5, nV6, nV7, nV8, nV9, nV10, nV11, nV12, nV13, nV14, nV15, nV16, nV17, nV18, nV19, nV20, nV21, nV22, nV23, nV24, nV25, nV26, nV27, nV28, nV29, nV30, nV31, nV32, nV33, nV34, nV35, nV36, nV37, nV38, nV39, nV40, nV41, nV42, nV43, nV44, nV45, nV46, nV47, nV48, nV49)
    SELECT q.sV1, Max(q.sV2), Sum(IsNull(b.nDay, 0)),
        Sum(IsNull(q.nV1, 0)),
        Sum(IsNull(q.nV2, 0)),
        Sum(IsNull(q.nV3, 0)),
        Sum(IsNull(q.nV4, 0)),
        Sum(IsNull(q.nV5, 0)),
        0,
        0,
        Sum(IsNull(q.nV8, 0)),
        Sum(IsNull(q.nV9, 0)),
        Sum(IsNull(q.nV10, 0)),
        Sum(IsNull(q.nV11, 0)),
        Sum(IsNull(q.nV12, 0)),
        Sum(IsNull(q.nV13, 0)),
        Sum(IsNull(q.nV14, 0)),
        Sum(IsNull(q.nV15, 0)),
        Sum(IsNull(q.nV16, 0)),
        Sum(IsNull(q.nV17, 0)),
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        Sum(IsNull(q.nV27, 0)),
        Sum(IsNull(q.nV28, 0)),
        0,
        Sum(IsNull(q.nV30, 0)),
        Sum(IsNull(q.nV31, 0)),
        0,
        Sum(IsNull(q.nV33, 0)),
        0,
        Sum(IsNull(q.nV35, 0)),
        Sum(IsNull(q.nV36, 0)),
        Sum(IsNull(q.nV37, 0)),
        0,
        Sum(IsNull(q.nV39, 0)),
        0,
        Sum(IsNull(q.nV41, 0)),
        Sum(IsNull(q.nV42, 0)),
        0,
        Sum(IsNull(q.nV44, 0)),
        0,
        Sum(IsNull(q.nV46, 0)),
        Sum(IsNull(q.nV47, 0)),
        Sum(IsNull(q.nV48, 0)),
        0
    FROM QList q JOIN QBill b ON b.sID = q.sID
    WHERE b.sUseage = @sUseage AND b.dDate >= @dBegin AND b.dDate < DateAdd(day, 1, @dEnd)
    GROUP BY q.sV1;
    UPDATE t SET sV2 = l.sV2, nV1 = l.nV1, nV2 = l.nV2, nV14 = l.nV14
    FROM @t t CROSS APPLY (SELECT TOP 1 q.sV2, q.nV1, q.nV2, q.nV14 FROM QList q JOIN QBill b ON b.sID = q.sID
        WHERE q.sV1 = t.sV1 AND b.sUseage = @sUseage AND b.dDate >= @dBegin AND b.dDate < DateAdd(day, 1, @dEnd) ORDER BY b.dDate DESC, b.sID DESC) l;
    UPDATE t SET nV3 = l.nV3
    FROM @t t CROSS APPLY (SELECT TOP 1 q.nV3 FROM QList q JOIN QBill b ON b.sID = q.sID
        WHERE q.sV1 = t.sV1 AND b.sUseage = @sUseage AND b.dDate >= @dBegin AND b.dDate < DateAdd(day, 1, @dEnd) ORDER BY b.dDate ASC, b.sID ASC) l;
    UPDATE @t SET nV7 = nV8 + nV9 + nV10 + nV11;
    UPDATE @t SET nV6 = nV7 + nV12;
    UPDATE @t SET nV18 = dbo.R2(nV16 / nDay) WHERE nDay <> 0;
    UPDATE @t SET nV19 = dbo.R2(nV15 / nV18) WHERE nV18 <> 0;
    UPDATE @t SET nV20 = dbo.R2(nV17 / nV6) WHERE nV6 <> 0;
    UPDATE @t SET nV21 = dbo.R2((nV8 + nV9) / nV7 * 100) WHERE nV7 <> 0;
    UPDATE @t SET nV22 = dbo.R2(nV15 / nV16 * 100) WHERE nV16 <> 0;
    UPDATE @t SET nV23 = dbo.R2(nV6 / nV18) WHERE nV18 <> 0;
    UPDATE @t SET nV24 = dbo.R2(nV8 / nV7 * 100) WHERE nV7 <> 0;
    UPDATE @t SET nV25 = dbo.R2(nV9 / nV7 * 100) WHERE nV7 <> 0;
    UPDATE @t SET nV26 = dbo.R2(nV11 / nV7 * 100) WHERE nV7 <> 0;
    UPDATE @t SET nV29 = dbo.R2(nV27 / nV7 * 100) WHERE nV7 <> 0;
    UPDATE @t SET nV34 = dbo.R2(nV33 / nV4 * 100) WHERE nV4 <> 0;
    UPDATE @t SET nV32 = dbo.R2(nV31 / nV30 * 100) WHERE nV30 <> 0;
    UPDATE @t SET nV38 = dbo.R2(nV37 / nV35 * 100) WHERE nV35 <> 0;
    UPDATE @t SET nV40 = dbo.R2(nV39 / nV35) WHERE nV35 <> 0;
    UPDATE @t SET nV43 = dbo.R2(nV42 / nV41 * 100) WHERE nV41 <> 0;
    UPDATE @t SET nV45 = dbo.R2(nV44 / nV41 * 100) WHERE nV41 <> 0;
    UPDATE @t SET nV49 = dbo.R2(nV48 / nV47 * 100) WHERE nV47 <> 0;
    RETURN;
END
GO

-- Outpatient summary over a date range (end day included), one row per
-- section: its name, doctors, nurses and the hourly standard from the latest report,
-- other figures summed, totals and the hourly rate worked out again.
CREATE FUNCTION dbo.ListSum (@dBegin datetime, @dEnd datetime, @sUseage varchar(20))
RETURNS @t TABLE (
    sV1 varchar(20) NULL,
    sV2 varchar(50) NULL,
    nDay float NULL,
    nV1 float NULL,
    nV2 float NULL,
    nV3 float NULL,
    nV4 float NULL,
    nV5 float NULL,
    nV6 float NULL,
    nV7 float NULL,
    nV8 float NULL,
    nV9 float NULL,
    nV10 float NULL,
    nV11 float NULL,
    nV12 float NULL,
    nV13 float NULL,
    nV14 float NULL,
    nV15 float NULL,
    nV16 float NULL,
    nV17 float NULL,
    nV18 float NULL,
    nV19 float NULL,
    nV20 float NULL,
    nV21 float NULL,
    nV22 float NULL,
    nV23 float NULL,
    nV24 float NULL,
    nV25 float NULL,
    nV26 float NULL,
    nV27 float NULL,
    nV28 float NULL,
    nV29 float NULL,
    nV30 float NULL,
    nV31 float NULL,
    nV32 float NULL,
    nV33 float NULL,
    nV34 float NULL,
    nV35 float NULL,
    nV36 float NULL,
    nV37 float NULL,
    nV38 float NULL,
    nV39 float NULL,
    nV40 float NULL,
    nV41 float NULL,
    nV42 float NULL,
    nV43 float NULL,
    nV44 float NULL,
    nV45 float NULL,
    nV46 float NULL,
    nV47 float NULL,
    nV48 float NULL,
    nV49 float NULL
) AS
BEGIN
    INSERT INTO @t (sV1, sV2, nDay, nV1, nV2, nV3, nV4, nV5, nV6, nV7, nV8, nV9, nV10, nV11, nV12, nV13, nV14, nV15, nV16, nV17, nV18, nV19, nV20, nV21, nV22, nV23, nV24, nV25, nV26, nV27, nV28, nV29, nV30, nV31, nV32, nV33, nV34, nV35, nV36, nV37, nV38, nV39, nV40, nV41, nV42, nV43, nV44, nV45, nV46, nV47, nV48, nV49)
    SELECT q.sV1, Max(q.sV2), Sum(IsNull(b.nDay, 0)),
        0,
        0,
        Sum(IsNull(q.nV3, 0)),
        Sum(IsNull(q.nV4, 0)),
        Sum(IsNull(q.nV5, 0)),
        Sum(IsNull(q.nV6, 0)),
        Sum(IsNull(q.nV7, 0)),
        Sum(IsNull(q.nV8, 0)),
        Sum(IsNull(q.nV9, 0)),
        Sum(IsNull(q.nV10, 0)),
        Sum(IsNull(q.nV11, 0)),
        Sum(IsNull(q.nV12, 0)),
        Sum(IsNull(q.nV13, 0)),
        Sum(IsNull(q.nV14, 0)),
        Sum(IsNull(q.nV15, 0)),
        Sum(IsNull(q.nV16, 0)),
        Sum(IsNull(q.nV17, 0)),
        Sum(IsNull(q.nV18, 0)),
        0,
        Sum(IsNull(q.nV20, 0)),
        Sum(IsNull(q.nV21, 0)),
        Sum(IsNull(q.nV22, 0)),
        Sum(IsNull(q.nV23, 0)),
        Sum(IsNull(q.nV24, 0)),
        Sum(IsNull(q.nV25, 0)),
        Sum(IsNull(q.nV26, 0)),
        Sum(IsNull(q.nV27, 0)),
        Sum(IsNull(q.nV28, 0)),
        Sum(IsNull(q.nV29, 0)),
        Sum(IsNull(q.nV30, 0)),
        Sum(IsNull(q.nV31, 0)),
        Sum(IsNull(q.nV32, 0)),
        Sum(IsNull(q.nV33, 0)),
        Sum(IsNull(q.nV34, 0)),
        Sum(IsNull(q.nV35, 0)),
        Sum(IsNull(q.nV36, 0)),
        Sum(IsNull(q.nV37, 0)),
        Sum(IsNull(q.nV38, 0)),
        Sum(IsNull(q.nV39, 0)),
        Sum(IsNull(q.nV40, 0)),
        Sum(IsNull(q.nV41, 0)),
        Sum(IsNull(q.nV42, 0)),
        Sum(IsNull(q.nV43, 0)),
        Sum(IsNull(q.nV44, 0)),
        Sum(IsNull(q.nV45, 0)),
        Sum(IsNull(q.nV46, 0)),
        Sum(IsNull(q.nV47, 0)),
        Sum(IsNull(q.nV48, 0)),
        Sum(IsNull(q.nV49, 0))
    FROM QList q JOIN QBill b ON b.sID = q.sID
    WHERE b.sUseage = @sUseage AND b.dDate >= @dBegin AND b.dDate < DateAdd(day, 1, @dEnd)
    GROUP BY q.sV1;
    UPDATE t SET sV2 = l.sV2, nV17 = l.nV17, nV18 = l.nV18, nV20 = l.nV20
    FROM @t t CROSS APPLY (SELECT TOP 1 q.sV2, q.nV17, q.nV18, q.nV20 FROM QList q JOIN QBill b ON b.sID = q.sID
        WHERE q.sV1 = t.sV1 AND b.sUseage = @sUseage AND b.dDate >= @dBegin AND b.dDate < DateAdd(day, 1, @dEnd) ORDER BY b.dDate DESC, b.sID DESC) l;
    UPDATE @t SET nV2 = nV3 + nV4 + nV5 + nV6 + nV7;
    UPDATE @t SET nV1 = nV2 + nV8 + nV10 + nV11;
    UPDATE @t SET nV19 = dbo.R2(nV1 / nV17 / 6) WHERE nV17 <> 0;
    RETURN;
END
GO

