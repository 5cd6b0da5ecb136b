-- Case records of disabled veterans (the case-record program): the patient
-- file, medication guidance and check notes per patient, the prefecture
-- cities and their counties, and the coded lists of illnesses, appraisal
-- levels and condition levels (one table, told apart by sUseage, written
-- "ILL", "CHECK", "STATE" and read in any case).
--
-- Keys: Patient.sID six digits (000001 ...), XianQu and BaseInfo five digits
-- (00001 ...), drawn as the highest all-digit key of that width plus one; a
-- DiShi key is typed by the user. Patient.sCity is a XianQu.sID,
-- XianQu.sParent a DiShi.sID, Patient.sDiagnose/sCheck/sState BaseInfo keys.
-- The SQL Server twin of this script lies in data/sqlserver/main/.

CREATE TABLE Patient (
    nID             INTEGER PRIMARY KEY AUTOINCREMENT,
    sID             TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID           TEXT COLLATE NOCASE,
    sName           TEXT COLLATE NOCASE,
    lSex            BOOLEAN DEFAULT 0,
    dBorn           DATE,
    sMinZU          TEXT COLLATE NOCASE,
    sHunYin         TEXT COLLATE NOCASE,
    sChuShengDi     TEXT COLLATE NOCASE,
    sCity           TEXT COLLATE NOCASE,
    sZhiYe          TEXT COLLATE NOCASE,
    lDie            BOOLEAN DEFAULT 0,
    dDieTime        DATE,
    sXianZhuZhi     TEXT COLLATE NOCASE,
    sLianXiDianHua  TEXT COLLATE NOCASE,
    sJianHuRen      TEXT COLLATE NOCASE,
    sJianHuDianHua  TEXT COLLATE NOCASE,
    dShouZhi        DATE,
    lHospital       BOOLEAN DEFAULT 0,
    dBingShiJiLu    DATE,
    sChenShuRen     TEXT COLLATE NOCASE,
    sGuanXi         TEXT COLLATE NOCASE,
    sKeKaoXing      TEXT COLLATE NOCASE,
    sZhuSu          LONGTEXT COLLATE NOCASE,
    sBingShi        LONGTEXT COLLATE NOCASE,
    sJiWangShi      LONGTEXT COLLATE NOCASE,
    sGeRenShi       LONGTEXT COLLATE NOCASE,
    sJiaZuShi       LONGTEXT COLLATE NOCASE,
    nTiWen          FLOAT,
    nXinTiao        FLOAT,
    nHuXi           FLOAT,
    nXueYa1         FLOAT,
    nXueYa2         FLOAT,
    sYiBanQingKuang TEXT COLLATE NOCASE,
    sPiFuNianMo     TEXT COLLATE NOCASE,
    sQianBiaoLinBa  TEXT COLLATE NOCASE,
    sTouBuQiGuan    TEXT COLLATE NOCASE,
    sJingBu         TEXT COLLATE NOCASE,
    sXiongBu        TEXT COLLATE NOCASE,
    sXiongKuo       TEXT COLLATE NOCASE,
    sFeiZang        TEXT COLLATE NOCASE,
    sXinZang        TEXT COLLATE NOCASE,
    sXueGuan        TEXT COLLATE NOCASE,
    sFuBu           TEXT COLLATE NOCASE,
    sGangMen        TEXT COLLATE NOCASE,
    sShengZhi       TEXT COLLATE NOCASE,
    sJiZhuSiZhi     TEXT COLLATE NOCASE,
    sLuShenJing     LONGTEXT COLLATE NOCASE,
    sYunDongGongJi  LONGTEXT COLLATE NOCASE,
    sFanShe         LONGTEXT COLLATE NOCASE,
    sGanJue         LONGTEXT COLLATE NOCASE,
    sYiTaiBiaoXian  LONGTEXT COLLATE NOCASE,
    sYiShiXingTai   LONGTEXT COLLATE NOCASE,
    sGanZhiZhangAi  LONGTEXT COLLATE NOCASE,
    sSiWeiZhangAi   LONGTEXT COLLATE NOCASE,
    sZhuYiLi        LONGTEXT COLLATE NOCASE,
    sQingGanHuoDong LONGTEXT COLLATE NOCASE,
    sYiZhiLi        LONGTEXT COLLATE NOCASE,
    sChuBuZhenDuan  LONGTEXT COLLATE NOCASE,
    sDoctor         TEXT COLLATE NOCASE,
    dDate           DATE,
    sDiagnose       TEXT COLLATE NOCASE,
    sCheck          TEXT COLLATE NOCASE,
    sState          TEXT COLLATE NOCASE
);
CREATE INDEX ix_Patient_sCity ON Patient (sCity);
CREATE INDEX ix_Patient_sDiagnose ON Patient (sDiagnose);
CREATE INDEX ix_Patient_sCheck ON Patient (sCheck);
CREATE INDEX ix_Patient_sState ON Patient (sState);

-- Medication guidance: one row per drug line of a prescription.
CREATE TABLE ServList (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    nCount   FLOAT DEFAULT 0,
    sUnit    TEXT COLLATE NOCASE,
    sUse     TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    sDoctor  TEXT COLLATE NOCASE,
    dCreate  DATE
);
CREATE INDEX ix_ServList_sID ON ServList (sID);

-- Check and treatment notes: one row per note.
CREATE TABLE CheckList (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    sDoctor  TEXT COLLATE NOCASE,
    dCreate  DATE
);
CREATE INDEX ix_CheckList_sID ON CheckList (sID);

-- Coded lists: illnesses (ILL), appraisal levels (CHECK), condition levels
-- (STATE); one key sequence for the whole table.
CREATE TABLE BaseInfo (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 0,
    dCreate  DATETIME,
    sUseage  TEXT COLLATE NOCASE,
    lSysFlag BOOLEAN DEFAULT 0
);
CREATE INDEX ix_BaseInfo_sUseage ON BaseInfo (sUseage);

-- Prefecture-level cities; the key is typed by the user.
CREATE TABLE DiShi (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    dCreate  DATETIME,
    sParent  TEXT COLLATE NOCASE
);

-- Counties and districts; sParent is the DiShi.sID of the county's city.
CREATE TABLE XianQu (
    nID      INTEGER PRIMARY KEY AUTOINCREMENT,
    sID      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    OutID    TEXT COLLATE NOCASE,
    sName    TEXT COLLATE NOCASE,
    sShort   TEXT COLLATE NOCASE,
    sComment TEXT COLLATE NOCASE,
    lEnable  BOOLEAN DEFAULT 1,
    dCreate  DATETIME,
    sParent  TEXT COLLATE NOCASE
);
CREATE INDEX ix_XianQu_sParent ON XianQu (sParent);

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
