#pragma once
// The start folder as a Windows player meets it. On Linux the launcher (kombinator-start) makes
// "Kombinator" in the documents folder current and seeds it; a Windows program started from its
// shortcut or from its own folder does the same work itself, so "the start folder is the current
// folder" holds on both.

#include <QString>
#include <QStringList>

// The files a new start folder gets from the program's data folder, and the examples' folder.
extern const QStringList SeededStartFiles;
extern const QString ExamplesFolderName;

// Where the window should start: `documentsKombinator` when the program was started in its own
// folder (a double click in the Explorer, a shortcut whose folder is gone) or already in
// `documentsKombinator` (the shortcut's working folder); otherwise `current`, unchanged, as a
// player who starts it from a command prompt expects.
struct StartFolderChoice {
    QString folder;
    bool seed = false;  // the user's own folder: make it and copy what is missing into it
};
StartFolderChoice ChooseStartFolder(const QString& current, const QString& programFolder,
                                    const QString& documentsKombinator);

// Makes `folder` and copies into it the offset files, the gong and the example profiles (into
// "przyklady") that `data` has and `folder` lacks; never replaces a file. False when the folder
// cannot be made.
bool SeedStartFolder(const QString& folder, const QString& data);

// On Windows: chooses, seeds and makes the start folder current (a folder that cannot be made
// leaves the current folder as it is). Elsewhere the launcher has done this: nothing.
void PrepareStartFolder();
