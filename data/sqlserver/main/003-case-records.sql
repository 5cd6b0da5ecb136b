-- Case records of disabled veterans, SQL Server form of
-- data/schema/main/003-case-records.sql (same tables, columns, keys and view).
-- Texts (Chinese under code page 936) compare without regard to case through the CI collation,
-- declared on each column so a server with another default keeps it.
-- Run with sqlcmd in number order after 002; GO ends each batch (CREATE VIEW
-- stands alone).
CREATE TABLE Patient (
    nID             INT IDENTITY(1,1) PRIMARY KEY,
    sID             varchar(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID           varchar(255) COLLATE Chinese_PRC_CI_AS,
    sName           varchar(255) COLLATE Chinese_PRC_CI_AS,
    lSex            BIT DEFAULT 0,
    dBorn           DATETIME,
    sMinZU          varchar(255) COLLATE Chinese_PRC_CI_AS,
    sHunYin         varchar(255) COLLATE Chinese_PRC_CI_AS,
    sChuShengDi     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sCity           varchar(255) COLLATE Chinese_PRC_CI_AS,
    sZhiYe          varchar(255) COLLATE Chinese_PRC_CI_AS,
    lDie            BIT DEFAULT 0,
    dDieTime        DATETIME,
    sXianZhuZhi     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sLianXiDianHua  varchar(255) COLLATE Chinese_PRC_CI_AS,
    sJianHuRen      varchar(255) COLLATE Chinese_PRC_CI_AS,
    sJianHuDianHua  varchar(255) COLLATE Chinese_PRC_CI_AS,
    dShouZhi        DATETIME,
    lHospital       BIT DEFAULT 0,
    dBingShiJiLu    DATETIME,
    sChenShuRen     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sGuanXi         varchar(255) COLLATE Chinese_PRC_CI_AS,
    sKeKaoXing      varchar(255) COLLATE Chinese_PRC_CI_AS,
    sZhuSu          varchar(max) COLLATE Chinese_PRC_CI_AS,
    sBingShi        varchar(max) COLLATE Chinese_PRC_CI_AS,
    sJiWangShi      varchar(max) COLLATE Chinese_PRC_CI_AS,
    sGeRenShi       varchar(max) COLLATE Chinese_PRC_CI_AS,
    sJiaZuShi       varchar(max) COLLATE Chinese_PRC_CI_AS,
    nTiWen          FLOAT,
    nXinTiao        FLOAT,
    nHuXi           FLOAT,
    nXueYa1         FLOAT,
    nXueYa2         FLOAT,
    sYiBanQingKuang varchar(255) COLLATE Chinese_PRC_CI_AS,
    sPiFuNianMo     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sQianBiaoLinBa  varchar(255) COLLATE Chinese_PRC_CI_AS,
    sTouBuQiGuan    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sJingBu         varchar(255) COLLATE Chinese_PRC_CI_AS,
    sXiongBu        varchar(255) COLLATE Chinese_PRC_CI_AS,
    sXiongKuo       varchar(255) COLLATE Chinese_PRC_CI_AS,
    sFeiZang        varchar(255) COLLATE Chinese_PRC_CI_AS,
    sXinZang        varchar(255) COLLATE Chinese_PRC_CI_AS,
    sXueGuan        varchar(255) COLLATE Chinese_PRC_CI_AS,
    sFuBu           varchar(255) COLLATE Chinese_PRC_CI_AS,
    sGangMen        varchar(255) COLLATE Chinese_PRC_CI_AS,
    sShengZhi       varchar(255) COLLATE Chinese_PRC_CI_AS,
    sJiZhuSiZhi     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sLuShenJing     varchar(max) COLLATE Chinese_PRC_CI_AS,
    sYunDongGongJi  varchar(max) COLLATE Chinese_PRC_CI_AS,
    sFanShe         varchar(max) COLLATE Chinese_PRC_CI_AS,
    sGanJue         varchar(max) COLLATE Chinese_PRC_CI_AS,
    sYiTaiBiaoXian  varchar(max) COLLATE Chinese_PRC_CI_AS,
    sYiShiXingTai   varchar(max) COLLATE Chinese_PRC_CI_AS,
    sGanZhiZhangAi  varchar(max) COLLATE Chinese_PRC_CI_AS,
    sSiWeiZhangAi   varchar(max) COLLATE Chinese_PRC_CI_AS,
    sZhuYiLi        varchar(max) COLLATE Chinese_PRC_CI_AS,
    sQingGanHuoDong varchar(max) COLLATE Chinese_PRC_CI_AS,
    sYiZhiLi        varchar(max) COLLATE Chinese_PRC_CI_AS,
    sChuBuZhenDuan  varchar(max) COLLATE Chinese_PRC_CI_AS,
    sDoctor         varchar(255) COLLATE Chinese_PRC_CI_AS,
    dDate           DATETIME,
    sDiagnose       varchar(255) COLLATE Chinese_PRC_CI_AS,
    sCheck          varchar(255) COLLATE Chinese_PRC_CI_AS,
    sState          varchar(255) COLLATE Chinese_PRC_CI_AS
);
GO
CREATE INDEX ix_Patient_sCity ON Patient (sCity);
GO
CREATE INDEX ix_Patient_sDiagnose ON Patient (sDiagnose);
GO
CREATE INDEX ix_Patient_sCheck ON Patient (sCheck);
GO
CREATE INDEX ix_Patient_sState ON Patient (sState);
GO

-- Medication guidance: one row per drug line of a prescription.
CREATE TABLE ServList (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(255) COLLATE Chinese_PRC_CI_AS,
    sName    varchar(255) COLLATE Chinese_PRC_CI_AS,
    nCount   FLOAT DEFAULT 0,
    sUnit    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sUse     varchar(255) COLLATE Chinese_PRC_CI_AS,
    sComment varchar(255) COLLATE Chinese_PRC_CI_AS,
    sDoctor  varchar(255) COLLATE Chinese_PRC_CI_AS,
    dCreate  DATETIME
);
GO
CREATE INDEX ix_ServList_sID ON ServList (sID);
GO

-- Check and treatment notes: one row per note.
CREATE TABLE CheckList (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(255) COLLATE Chinese_PRC_CI_AS,
    sComment varchar(255) COLLATE Chinese_PRC_CI_AS,
    sDoctor  varchar(255) COLLATE Chinese_PRC_CI_AS,
    dCreate  DATETIME
);
GO
CREATE INDEX ix_CheckList_sID ON CheckList (sID);
GO

-- Coded lists: illnesses (ILL), appraisal levels (CHECK), condition levels
-- (STATE); one key sequence for the whole table.
CREATE TABLE BaseInfo (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sName    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sShort   varchar(255) COLLATE Chinese_PRC_CI_AS,
    sComment varchar(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 0,
    dCreate  DATETIME,
    sUseage  varchar(255) COLLATE Chinese_PRC_CI_AS,
    lSysFlag BIT DEFAULT 0
);
GO
CREATE INDEX ix_BaseInfo_sUseage ON BaseInfo (sUseage);
GO

-- Prefecture-level cities; the key is typed by the user.
CREATE TABLE DiShi (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sName    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sShort   varchar(255) COLLATE Chinese_PRC_CI_AS,
    sComment varchar(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 1,
    dCreate  DATETIME,
    sParent  varchar(255) COLLATE Chinese_PRC_CI_AS
);
GO

-- Counties and districts; sParent is the DiShi.sID of the county's city.
CREATE TABLE XianQu (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      varchar(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sName    varchar(255) COLLATE Chinese_PRC_CI_AS,
    sShort   varchar(255) COLLATE Chinese_PRC_CI_AS,
    sComment varchar(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 1,
    dCreate  DATETIME,
    sParent  varchar(255) COLLATE Chinese_PRC_CI_AS
);
GO
CREATE INDEX ix_XianQu_sParent ON XianQu (sParent);
GO

-- The appraisal query's view: a patient with the names of its county,
-- illness, appraisal level and condition level in place of their keys; a
-- patient whose county or level is missing is kept with Null names.
CREATE VIEW vPatient AS
SELECT Patient.sID AS sid, Patient.sName AS sname, Patient.lSex AS lsex, Patient.dBorn AS dborn,
       Patient.lHospital AS lHospital, Patient.sXianZhuZhi AS sXianZhuZhi, XianQu.sName AS scity,
       Ill.sName AS sDiagnose, CheckLevel.sName AS sCheck, StateLevel.sName AS sState,
       Patient.lDie AS lDie
  FROM Patient
  LEFT JOIN XianQu ON XianQu.sID = Patient.sCity
  LEFT JOIN BaseInfo AS Ill ON Ill.sID = Patient.sDiagnose
  LEFT JOIN BaseInfo AS CheckLevel ON CheckLevel.sID = Patient.sCheck
  LEFT JOIN BaseInfo AS StateLevel ON StateLevel.sID = Patient.sState;
GO

-- Emptying the database also empties the case records (rows that refer
-- to others first).
ALTER PROCEDURE InitializeDataBase AS
BEGIN
    SET NOCOUNT ON;
    DELETE FROM QList;
    DELETE FROM QBill;
    DELETE FROM DeptSection;
    DELETE FROM Section;
    DELETE FROM ServList;
    DELETE FROM CheckList;
    DELETE FROM Patient;
    DELETE FROM XianQu;
    DELETE FROM DiShi;
    DELETE FROM BaseInfo;
END
GO
