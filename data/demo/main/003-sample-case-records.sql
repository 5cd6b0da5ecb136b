-- Sample rows of the demo installation's case records: two cities with
-- their counties, the coded lists (illnesses, appraisal levels, condition
-- levels, one key sequence) and three patients with a few guidance and
-- check rows, so the query, the history and the prints show something.

INSERT INTO DiShi (sID, sName, sShort, lEnable, dCreate) VALUES
    ('0101', '东州市', 'DZS', 1, '2008-01-02 09:00:00'),
    ('0102', '西陵市', 'XLS', 1, '2008-01-02 09:00:00');

INSERT INTO XianQu (sID, sName, sShort, lEnable, dCreate, sParent) VALUES
    ('00001', '东州区', 'DZQ', 1, '2008-01-02 09:05:00', '0101'),
    ('00002', '临河县', 'LHX', 1, '2008-01-02 09:05:00', '0101'),
    ('00003', '西陵区', 'XLQ', 1, '2008-01-02 09:05:00', '0102');

INSERT INTO BaseInfo (sID, sName, sShort, sUseage, lEnable, lSysFlag, dCreate) VALUES
    ('00001', '精神分裂症', 'JSFLZ', 'ILL', 0, 0, '2008-01-02 09:10:00'),
    ('00002', '脑外伤所致精神障碍', 'NWS', 'ILL', 0, 0, '2008-01-02 09:10:00'),
    ('00003', '一级', 'YJ', 'CHECK', 0, 0, '2008-01-02 09:10:00'),
    ('00004', '二级', 'EJ', 'CHECK', 0, 0, '2008-01-02 09:10:00'),
    ('00005', '稳定', 'WD', 'STATE', 0, 0, '2008-01-02 09:10:00'),
    ('00006', '好转', 'HZ', 'STATE', 0, 0, '2008-01-02 09:10:00');

INSERT INTO Patient (sID, sName, lSex, dBorn, sMinZU, sHunYin, sCity, lDie, lHospital, sXianZhuZhi,
                     sJianHuRen, sJianHuDianHua, dShouZhi, sDoctor, dDate, sDiagnose, sCheck, sState) VALUES
    ('000001', '张建国', 1, '1938-05-12', '汉', '已婚', '00001', 0, 0, '东州区光明路12号', '张丽', '13800000001',
     '2007-03-01', '李医生', '2007-03-02', '00001', '00003', '00005'),
    ('000002', '王秀英', 0, '1948-11-30', '汉', '已婚', '00002', 0, 1, '临河县城关镇', '王强', '13800000002',
     '2007-06-15', '李医生', '2007-06-16', '00002', '00004', '00006'),
    ('000003', '赵满仓', 1, '1930-02-01', '回', '离婚', '00003', 1, 0, '西陵区北街3号', '赵红', '13800000003',
     '2006-09-20', '周医生', '2006-09-21', '00001', '00004', '00005');

INSERT INTO ServList (sID, sName, nCount, sUnit, sUse, sComment, sDoctor, dCreate) VALUES
    ('000001', '氯丙嗪片', 25, 'mg', '口服，每日三次', '饭后服用', '李医生', '2008-01-05'),
    ('000001', '维生素B1', 10, 'mg', '口服，每日三次', '', '李医生', '2008-01-05');

INSERT INTO CheckList (sID, sComment, sDoctor, dCreate) VALUES
    ('000001', '精神状态稳定，睡眠好转。', '李医生', '2008-01-05'),
    ('000002', '住院观察，情绪平稳。', '李医生', '2008-01-06');
