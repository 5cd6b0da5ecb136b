-- Sample rows of the demo installation's main database, so that a new user
-- can enter a monthly report at once: a few sections with bed counts, each
-- linked to the in-patient (00001) or the outpatient (00002) department,
-- the unit name printed on the reports and one user.

INSERT INTO Section (sID, sName, sShort, nBed, lEnable, sComment) VALUES
    ('00001', '内科', 'NK', 40, 1, '示例数据'),
    ('00002', '外科', 'WK', 35, 1, '示例数据'),
    ('00003', '妇产科', 'FCK', 20, 1, '示例数据'),
    ('00004', '儿科', 'EK', 15, 1, '示例数据'),
    ('00005', '内科门诊', 'NKMZ', 0, 1, '示例数据'),
    ('00006', '外科门诊', 'WKMZ', 0, 1, '示例数据'),
    ('00007', '急诊科', 'JZK', 0, 1, '示例数据');

INSERT INTO DeptSection (sDeptID, sSectionID) VALUES
    ('00001', '00001'), ('00001', '00002'), ('00001', '00003'), ('00001', '00004'),
    ('00002', '00005'), ('00002', '00006'), ('00002', '00007');

INSERT INTO KtConfig (sName, sType, SValue, lEnable, nSysFlag) VALUES
    ('sRegName', 'S', '示例人民医院', 1, 0);

INSERT INTO logUsers (sID, sUserName) VALUES
    ('00001', '统计员');
