-- The rows of the package that wixl cannot express, applied by make-msi.cmake
-- with msibuild, one statement a line; lines starting with -- are comments.
-- make-msi.cmake fills in @SYSTEM_DIR@ (the system folder's directory id of
-- the architecture), @UPGRADE_CODE@, @PACKAGE_VERSION@ (three fields) and
-- @FILE_VERSION@ (the version record's four fields).
--
-- Velk.scr is a versioned file: Windows Installer applies its version rules
-- on repair and upgrade instead of comparing hashes, and a versioned file
-- has no hash row.
UPDATE `File` SET `Version` = '@FILE_VERSION@', `Language` = '1033' WHERE `File` = 'VelkScr'
DELETE FROM `MsiFileHash`
--
-- Another build of the same version upgrades the installed one (the upgrade
-- row's maximum taken in: 512, besides migrating features: 1). An upgrade
-- row's attributes are part of its key, so the row is made anew.
DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'
INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{@UPGRADE_CODE@}', '@PACKAGE_VERSION@', 513, 'WIX_UPGRADE_DETECTED')
--
-- OURSAVER: the file that this package installs, as the user's saver setting
-- names it (a property set by a type 51 action).
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SetOurSaver', 51, 'OURSAVER', '[@SYSTEM_DIR@]Velk.scr')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('SetOurSaver', 950)
--
-- The user's choice of saver, in SaverActions.dll (type 1: a DLL in the
-- Binary table). PlanSaverChoice (immediate, before an upgrade removes the
-- earlier version) reads the choice as it is and hands it to the rollback
-- actions; the deferred actions (1024) run as the
-- installing user, so HKCU is that user's, and each has a rollback action
-- (1024 + 256) scheduled just before it, which puts the choice back as it
-- was if the installation fails or is cancelled after that point. The
-- conditions leave out LocalSystem, whose hive is the logon screen's; the
-- DLL also checks its account itself.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('PlanSaverChoice', 1, 'SaverActions', 'PlanSaverChoice')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('PlanSaverChoice', 1390)
--
-- SETASCURRENT=1: Velk becomes the current saver once its file is in place,
-- and the choice it replaces is remembered.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('UndoMakeVelkCurrent', 1281, 'SaverActions', 'UndoMakeVelkCurrent')
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('MakeVelkCurrent', 1025, 'SaverActions', 'MakeVelkCurrent')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('UndoMakeVelkCurrent', 'SETASCURRENT = 1 AND NOT REMOVE ~= "ALL" AND NOT UserSID = "S-1-5-18"', 4001)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('MakeVelkCurrent', 'SETASCURRENT = 1 AND NOT REMOVE ~= "ALL" AND NOT UserSID = "S-1-5-18"', 4002)
--
-- An upgrade without SETASCURRENT: Velk stays the saver where it was before
-- the earlier version's removal (which, where the installer does not tell it
-- that it is part of an upgrade, gives the user's choice back).
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('UndoKeepVelkCurrent', 1281, 'SaverActions', 'UndoKeepVelkCurrent')
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('KeepVelkCurrent', 1025, 'SaverActions', 'KeepVelkCurrent')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('UndoKeepVelkCurrent', 'WIX_UPGRADE_DETECTED AND NOT SETASCURRENT = 1 AND NOT REMOVE ~= "ALL" AND NOT UserSID = "S-1-5-18"', 4003)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('KeepVelkCurrent', 'WIX_UPGRADE_DETECTED AND NOT SETASCURRENT = 1 AND NOT REMOVE ~= "ALL" AND NOT UserSID = "S-1-5-18"', 4004)
--
-- Uninstall: the remembered choice comes back while Velk is the saver,
-- before the file goes; not while an upgrade removes the earlier version,
-- since the later one is Velk again.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('UndoGiveBackSaver', 1281, 'SaverActions', 'UndoGiveBackSaver')
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('GiveBackSaver', 1025, 'SaverActions', 'GiveBackSaver')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('UndoGiveBackSaver', 'REMOVE ~= "ALL" AND NOT UPGRADINGPRODUCTCODE AND NOT UserSID = "S-1-5-18"', 3398)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('GiveBackSaver', 'REMOVE ~= "ALL" AND NOT UPGRADINGPRODUCTCODE AND NOT UserSID = "S-1-5-18"', 3399)
--
-- Properties that may be given on the command line of an elevated install.
UPDATE `Property` SET `Value` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;SETASCURRENT' WHERE `Property` = 'SecureCustomProperties'
