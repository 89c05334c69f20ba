-- The rows of the package that wixl cannot express, applied by make-msi.cmake
-- with msibuild, one statement a line; lines starting with -- are comments.
-- @SYSTEM_DIR@ is the system folder's directory id of the architecture.
--
-- OURSAVER: the file that this package installs, as the user's saver setting
-- names it (a property set by a type 51 action). Set before CostFinalize,
-- which evaluates the component conditions below.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SetOurSaver', 51, 'OURSAVER', '[@SYSTEM_DIR@]Velk.scr')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('SetOurSaver', 950)
--
-- SETASCURRENT=1 makes Velk the current saver. Otherwise a choice of Velk
-- that was there before this run is written again, which changes nothing
-- unless an upgrade's removal of the earlier version has just forgotten it.
UPDATE `Component` SET `Condition` = 'SETASCURRENT = 1' WHERE `Component` = 'CurrentSaver'
UPDATE `Component` SET `Condition` = 'NOT SETASCURRENT = 1 AND CURRENTSAVER ~= OURSAVER' WHERE `Component` = 'KeepSaver'
--
-- On uninstall, the user's current saver is forgotten when it is the file
-- being removed, so that Windows does not point at a missing file; not while
-- an upgrade removes the earlier version (where the installer says so). Type
-- 1122: an executable in a folder (34), deferred (1024), so it runs as the
-- installing user and HKCU is that user's, its exit code ignored (64).
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('ForgetCurrentSaver', 1122, '@SYSTEM_DIR@', '"[@SYSTEM_DIR@]reg.exe" delete "HKCU\Control Panel\Desktop" /v SCRNSAVE.EXE /f')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('ForgetCurrentSaver', 'REMOVE ~= "ALL" AND NOT UPGRADINGPRODUCTCODE AND CURRENTSAVER ~= OURSAVER', 3400)
--
-- Properties that may be given on the command line of an elevated install.
UPDATE `Property` SET `Value` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;SETASCURRENT;CURRENTSAVER' WHERE `Property` = 'SecureCustomProperties'
