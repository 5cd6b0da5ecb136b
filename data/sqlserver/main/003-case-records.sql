-- Case records of disabled veterans, SQL Server form of
-- data/schema/main/003-case-records.sql (same tables, columns, keys and view).
-- Texts compare without regard to case through the database's CI collation,
-- declared on each column so a server with another default keeps it.
-- Run with sqlcmd in number order after 002; GO ends each batch (CREATE VIEW
-- stands alone).
CREATE TABLE Patient (
    nID             INT IDENTITY(1,1) PRIMARY KEY,
    sID             NVARCHAR(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID           NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sName           NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lSex            BIT DEFAULT 0,
    dBorn           DATETIME,
    sMinZU          NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sHunYin         NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sChuShengDi     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sCity           NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sZhiYe          NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lDie            BIT DEFAULT 0,
    dDieTime        DATETIME,
    sXianZhuZhi     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sLianXiDianHua  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sJianHuRen      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sJianHuDianHua  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    dShouZhi        DATETIME,
    lHospital       BIT DEFAULT 0,
    dBingShiJiLu    DATETIME,
    sChenShuRen     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sGuanXi         NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sKeKaoXing      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sZhuSu          NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sBingShi        NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sJiWangShi      NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sGeRenShi       NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sJiaZuShi       NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    nTiWen          FLOAT,
    nXinTiao        FLOAT,
    nHuXi           FLOAT,
    nXueYa1         FLOAT,
    nXueYa2         FLOAT,
    sYiBanQingKuang NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sPiFuNianMo     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sQianBiaoLinBa  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sTouBuQiGuan    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sJingBu         NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sXiongBu        NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sXiongKuo       NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sFeiZang        NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sXinZang        NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sXueGuan        NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sFuBu           NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sGangMen        NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sShengZhi       NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sJiZhuSiZhi     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sLuShenJing     NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sYunDongGongJi  NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sFanShe         NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sGanJue         NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sYiTaiBiaoXian  NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sYiShiXingTai   NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sGanZhiZhangAi  NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sSiWeiZhangAi   NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sZhuYiLi        NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sQingGanHuoDong NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sYiZhiLi        NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sChuBuZhenDuan  NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS,
    sDoctor         NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    dDate           DATETIME,
    sDiagnose       NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sCheck          NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sState          NVARCHAR(255) COLLATE Chinese_PRC_CI_AS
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
    sID      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sName    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    nCount   FLOAT DEFAULT 0,
    sUnit    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sUse     NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sComment NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sDoctor  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    dCreate  DATETIME
);
GO
CREATE INDEX ix_ServList_sID ON ServList (sID);
GO

-- Check and treatment notes: one row per note.
CREATE TABLE CheckList (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sComment NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sDoctor  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    dCreate  DATETIME
);
GO
CREATE INDEX ix_CheckList_sID ON CheckList (sID);
GO

-- Coded lists: illnesses (ILL), appraisal levels (CHECK), condition levels
-- (STATE); one key sequence for the whole table.
CREATE TABLE BaseInfo (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sName    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sShort   NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sComment NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 0,
    dCreate  DATETIME,
    sUseage  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lSysFlag BIT DEFAULT 0
);
GO
CREATE INDEX ix_BaseInfo_sUseage ON BaseInfo (sUseage);
GO

-- Prefecture-level cities; the key is typed by the user.
CREATE TABLE DiShi (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sName    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sShort   NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sComment NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 1,
    dCreate  DATETIME,
    sParent  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS
);
GO

-- Counties and districts; sParent is the DiShi.sID of the county's city.
CREATE TABLE XianQu (
    nID      INT IDENTITY(1,1) PRIMARY KEY,
    sID      NVARCHAR(255) COLLATE Chinese_PRC_CI_AS NOT NULL UNIQUE,
    OutID    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sName    NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sShort   NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    sComment NVARCHAR(255) COLLATE Chinese_PRC_CI_AS,
    lEnable  BIT DEFAULT 1,
    dCreate  DATETIME,
    sParent  NVARCHAR(255) COLLATE Chinese_PRC_CI_AS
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
