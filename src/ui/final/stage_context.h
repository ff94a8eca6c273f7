#pragma once
// What every box of the final stage works with, handed over in one piece: the stage's state, the
// system on screen and the list that shows it, the window's shared state and its dialogs.

class DialogService;
class ShownSystem;
class StageHost;
class SystemListBox;
struct AppState;

struct StageContext {
    StageHost& stage;
    ShownSystem& shown;
    SystemListBox& list;
    AppState& state;
    DialogService& dialogs;
};
