-- Sample base data of the demo installation, so that a new user can enter a
-- bill at once: a few sections, employees, item categories, drugs and
-- service items. Every row is marked "示例数据" in sComment; the data
-- clean-up or the master-data windows remove them like any other row.
-- Keys follow the shapes the windows draw, so new rows continue after them.

INSERT INTO Section (sID, OutID, sName, sShort, sMan, sPhone, lEnable, sComment) VALUES
    ('BM00001', 'BM00001', '内科', 'NK', '', '', 1, '示例数据'),
    ('BM00002', 'BM00002', '外科', 'WK', '', '', 1, '示例数据'),
    ('BM00003', 'BM00003', '儿科', 'EK', '', '', 1, '示例数据'),
    ('BM00004', 'BM00004', '药房', 'YF', '', '', 1, '示例数据');

INSERT INTO Employee (sID, OutID, sName, sShort, lSex, lLocked, dBorn, dWork, sSection, lEnable, sType, sComment) VALUES
    ('00001_00001', '00001_00001', '王明', 'WM', 1, 0, '1980-03-12', '2005-07-01', 'BM00001', 1, '00001', '示例数据'),
    ('00001_00002', '00001_00002', '李华', 'LH', 0, 0, '1986-09-25', '2010-08-15', 'BM00002', 1, '00001', '示例数据'),
    ('00001_00003', '00001_00003', '赵丽', 'ZL', 0, 0, '1992-05-08', '2016-03-01', 'BM00004', 1, '00001', '示例数据');

INSERT INTO FitType (sID, OutID, sName, sShort, lEnable, sUseage, sComment) VALUES
    ('00001', '00001', '西药', 'XY', 1, '1201013', '示例数据'),
    ('00002', '00002', '中成药', 'ZCY', 1, '1201013', '示例数据'),
    ('00003', '00003', '检查治疗', 'JCZL', 1, '1201013', '示例数据');

INSERT INTO Fittings (sID, OutID, sName, sShort, sModel, sUnit, nPrice, sType, lEnable, sUseage, sStand, sComment) VALUES
    ('YP0000000001', 'YP0000000001', '阿莫西林胶囊', 'AMXLJN', '0.25g*24粒', '盒', 12.5, '00001', 1, '1201003', '甲类', '示例数据'),
    ('YP0000000002', 'YP0000000002', '布洛芬缓释胶囊', 'BLFHSJN', '0.3g*20粒', '盒', 18, '00001', 1, '1201003', '乙类', '示例数据'),
    ('YP0000000003', 'YP0000000003', '复方甘草片', 'FFGCP', '100片', '瓶', 6.8, '00001', 1, '1201003', '甲类', '示例数据'),
    ('YP0000000004', 'YP0000000004', '板蓝根颗粒', 'BLGKL', '10g*20袋', '包', 15, '00002', 1, '1201003', '甲类', '示例数据'),
    ('YP0000000005', 'YP0000000005', '生理盐水', 'SLYS', '250ml', '瓶', 3.5, '00001', 1, '1201003', '甲类', '示例数据');

INSERT INTO ServItem (sID, OutID, sName, sShort, sType, lEnable, sCompID, sUseage, sUnit, sStand, sModel, nPrice, sComment) VALUES
    ('FW0000000001', 'FW0000000001', '挂号费', 'GHF', '00003', 1, '', '1201003', '次', '', '', 1, '示例数据'),
    ('FW0000000002', 'FW0000000002', '诊查费', 'ZCF', '00003', 1, '', '1201003', '次', '', '', 5, '示例数据'),
    ('FW0000000003', 'FW0000000003', '血常规', 'XCG', '00003', 1, '', '1201003', '次', '', '', 15, '示例数据'),
    ('FW0000000004', 'FW0000000004', '静脉注射', 'JMZS', '00003', 1, '', '1201003', '次', '', '', 8, '示例数据');
