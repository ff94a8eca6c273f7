#pragma once
// What the window's handlers share when they talk to the core: single-byte texts, file names,
// the core's messages shown in the box of their kind, the start folder made current again.

#include <QString>
#include <string>

#include "model/fault.h"
#include "model/runtime_errors.h"

class DialogService;
class QLineEdit;

QString FromBytes(const std::string& s);
std::string ToBytes(const QString& s);
// File names go to the C library in the locale's encoding.
std::string FileNameBytes(const QString& s);
// A masked edit's text as the user sees it, as bytes for the core.
std::string EditBytes(const QLineEdit* edit);

// A program message in a plain box, a runtime report in the error box, a question as a Yes/No
// confirmation; true only for a Yes.
bool ShowCoreMessage(DialogService& dialogs, kombinator::MessageKind kind, const std::string& text);

// A fault of the core in Polish: one of the program's own sentences in a plain box, anything
// else (a file that cannot be read or written, a bad line) in the error box. `shownName`, when
// given, names the file as the player chose it.
void ShowFault(DialogService& dialogs, kombinator::Fault fault, const QString& shownName = {});

// The help, the sound and the offset files go back to the start folder; a failure is the
// runtime's "I/O error N", shown, and false.
bool MakeStartDirectoryCurrent(const QString& startDirectory, DialogService& dialogs);

// A text the player saves must not replace one of the seven printer offset files of the start
// folder, which the next start would read as an offset: when `name` leads to one (also through a
// link or "..") says so, naming that file ("... zastąpiony `replacedBy`.\nZapisz `what` pod inną
// nazwą."), and returns true; the caller then writes nothing.
bool RefuseOffsetFileSave(DialogService& dialogs, const QString& name, const QString& startDirectory,
                          const QString& replacedBy, const QString& what);
