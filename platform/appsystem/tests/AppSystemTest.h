/*
 * Declares the cases of one Qt Test object; Qt finds them among the private slots and runs them in
 * the order they are declared. A slot ending in _data fills a table first, and the slot of the
 * same name without the suffix then runs once for each row. The cases share the program's single
 * AppSystem and one database connection, so a case must not count on what an earlier one left
 * there.
 */
#pragma once
// One test executable for the system component; its cases live in three files by subject.
#include <QObject>

class TestAppSystem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs before each case and, in a table-driven one, before each row, so a row starts from the
    // same reset as a whole case.
    void init();
    void cleanupTestCase();

    // tst_connection.cpp
    void settingsKeepNoPasswordAndHonourOverride();
    void lockWaitIsASetting_data();
    void lockWaitIsASetting();
    void connectBuildsSchemaOnNewFile();
    void connectFailureLeavesNoConnection_data();
    void connectFailureLeavesNoConnection();
    void connectSyncsTheMenu();
    void settingsFiles_data();
    void settingsFiles();
    void missingDatabaseInTheProgramsWords();
    void serverRefusalsInTheProgramsWords_data();
    void serverRefusalsInTheProgramsWords();
    void connectFailureWords_data();
    void connectFailureWords();

    // tst_store.cpp
    void menuEntriesWalkDepthFirst();
    void rightsSyncKeepsIdsAndAppends();
    void lettersAreStoredScrambled();
    void firstAdministratorRefusals_data();
    void firstAdministratorRefusals();
    void firstAdministratorCreatesRows_data();
    void firstAdministratorCreatesRows();
    void logInChecks_data();
    void logInChecks();
    void userRules_data();
    void userRules();
    void lastAdministratorGuard();
    void changePasswordRules();
    void groupsKeepLettersAndUnlinkOnDelete();

    // tst_windows.cpp
    void loginWindowLogsInAtStart();
    void loginWindowCancel_data();
    void loginWindowCancel();
    void loginWindowAbandonedAtStartEndsProgram();
    void loginWindowReLoginLeavesMainWindowAlone();
    void loginWindowSetsUpFirstAdministrator();
    void usersWindowSavesUserAndGuardsLastAdministrator();
    void groupsWindowSavesGroup();
    void rightsGridIsKeyboardFirst();
    void usersWindowRefusesAStaleSave();
    void managementWindowsRefuseNonAdministrators_data();
    void managementWindowsRefuseNonAdministrators();
    void changePasswordWindow();
};
