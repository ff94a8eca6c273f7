/*
 * Places the filter tabs' check boxes, family switches and spinner pairs, and keeps a record of
 * each so that clicks, Collect and Apply handle them all in one place. Every user handler emits
 * UserChanged before it touches settings_. Owning boxes and switches write their byte into
 * settings_ on each click, while non-owning boxes, switches and the bound edits are read back by
 * Collect into a copy. Spinner pairs share one rule, from never above to, which is kept on arrow
 * clicks and when typed digits are committed. Typing reaches the read-only edits through the event
 * filter, and typingEdit_ and typingStart_ carry a typing session across BoundEditKey and
 * CommitTyping.
 */
#include "ui/editor/filter_binding.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <string>

#include "model/strict_int.h"
#include "ui/widgets/filter_widgets.h"

namespace {
// Each edit is 19 pixels high, and its spinner sits directly under it, 15 pixels high.
constexpr int EditHeight = 19;
constexpr int SpinnerHeight = 15;

// Why a typed bound was refused or changed, under the edit the player is typing into.
void SayWhy(QLineEdit* edit, const QString& why) {
    // The tooltip is anchored at the edit's bottom-left corner in screen coordinates, so it
    // appears just below the digits.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), why, edit);
}
}  // namespace

FilterBinding::FilterBinding(kombinator::FilterSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

QCheckBox* FilterBinding::AddBox(QWidget* parent, const kombinator::FlagList& list, int i, const QRect& geometry) {
    auto* box = new QCheckBox(QString::fromStdString(kombinator::BoxCaption(list, i)), parent);
    // The object name counts on from the list's first box, so box 2 of a list whose firstBox is 40
    // is CheckBox42.
    box->setObjectName(QStringLiteral("CheckBox%1").arg(list.firstBox + i));
    box->setGeometry(geometry);
    const BoxEntry entry{box, kombinator::BoxByte(list, i), list.ownsByte};
    boxes_.push_back(entry);
    // The lambda captures the entry by value, so it does not depend on boxes_ keeping its elements
    // in place as more are pushed.
    connect(box, &QCheckBox::clicked, this, [this, entry] {
        Changed();
        if (entry.ownsByte) kombinator::ByteOf(settings_, entry.byte) = entry.box->isChecked() ? 1 : 0;
    });
    return box;
}

RadioGroup* FilterBinding::AddSwitch(QWidget* parent, const kombinator::FamilySwitch& onOff, const QRect& geometry,
                                     SwitchAction action) {
    auto* group = new RadioGroup(QStringLiteral("RadioGroup%1").arg(onOff.radioGroup),
                                 QString::fromStdString(onOff.caption),
                                 {QString::fromStdString(onOff.off), QString::fromStdString(onOff.on)}, parent);
    group->setGeometry(geometry);
    const kombinator::SettingsByte active = onOff.active;
    switches_.push_back({group, active, action});
    // Item 0 is the off caption and item 1 the on caption, matching the order of the caption list
    // above; the switch byte is written before the action runs, and the action gets instant false.
    connect(group, &RadioGroup::Click, this, [this, group, active, action] {
        Changed();
        kombinator::ByteOf(settings_, active) = group->ItemIndex() == 1 ? 1 : 0;
        action(group->ItemIndex(), false);
    });
    return group;
}

void FilterBinding::AddSpinnerPair(QWidget* parent, const kombinator::BoundsList& bounds, int pair, QPoint fromAt,
                                   QPoint toAt, int width) {
    // A default-constructed FilterSettings supplies the start bounds and is built once for all
    // pairs.
    static const kombinator::FilterSettings startUp;
    UpDownSpinner* spinners[2];
    QLineEdit* edits[2];
    int starts[2];
    const QPoint at[2] = {fromAt, toAt};
    for (int k = 0; k < 2; ++k) {
        // k 0 is the from bound and k 1 the to bound, so pair 1 uses bounds 2 and 3.
        const int i = 2 * pair + k;
        const auto index = static_cast<std::size_t>(i);
        starts[k] = kombinator::ByteOf(startUp, bounds.Bound(i));
        edits[k] = new QLineEdit(parent);
        edits[k]->setObjectName(QStringLiteral("MaskEdit%1").arg(bounds.maskEdits[index]));
        edits[k]->setReadOnly(true);
        edits[k]->setMaxLength(2);
        edits[k]->setAlignment(Qt::AlignCenter);
        // Read-only to the line edit itself: the binding takes the typed digits and keeps the bounds.
        edits[k]->setFocusPolicy(Qt::StrongFocus);
        // Key presses and focus changes on the edit go to eventFilter, which is the only way
        // digits get in.
        edits[k]->installEventFilter(this);
        edits[k]->setGeometry(at[k].x(), at[k].y(), width, EditHeight);
        spinners[k] = new UpDownSpinner(parent, bounds.range.lowest, bounds.range.highest);
        spinners[k]->setObjectName(QStringLiteral("UpDown%1").arg(bounds.upDowns[index]));
        spinners[k]->setGeometry(at[k].x(), at[k].y() + EditHeight, width, SpinnerHeight);
        // The design carries the start positions; the edits stay blank until FormCreate.
        spinners[k]->SetPosition(starts[k]);
    }
    // Entries are pushed in a second loop because each one needs its partner spinner, and that
    // spinner only exists once the first loop has finished.
    for (int k = 0; k < 2; ++k) {
        spinners_.push_back({spinners[k], edits[k], spinners[1 - k], k == 0, starts[k], bounds.Bound(2 * pair + k)});
        // The lambda holds its own copy of the entry, since later push_back calls may move the
        // vector's elements.
        const SpinnerEntry entry = spinners_.back();
        connect(spinners[k], &UpDownSpinner::Click, this, [this, entry] { SpinnerClick(entry); });
    }
}

void FilterBinding::SpinnerClick(const SpinnerEntry& entry) {
    Changed();
    const int partner = entry.partner->Position();
    // Keeps the pair ordered after an arrow click: with to at 3, stepping from up to 4 puts it
    // back to 3, and the edit then shows 3.
    if (entry.isFrom ? entry.spinner->Position() > partner : entry.spinner->Position() < partner)
        entry.spinner->SetPosition(partner);
    WriteEdit(entry);
}

void FilterBinding::WriteEdit(const SpinnerEntry& entry) {
    entry.edit->setText(QString::number(entry.spinner->Position()));
}

const FilterBinding::SpinnerEntry* FilterBinding::EntryOf(const QObject* edit) const {
    for (const SpinnerEntry& entry : spinners_)
        if (entry.edit == edit) return &entry;
    return nullptr;
}

bool FilterBinding::eventFilter(QObject* watched, QEvent* event) {
    // Objects that are not bound edits get no special handling.
    const SpinnerEntry* entry = EntryOf(watched);
    if (!entry) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // After the edit's own focus handling, so the whole number stays selected.
            QMetaObject::invokeMethod(entry->edit, &QLineEdit::selectAll, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut:
            CommitTyping(*entry);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl, Alt and Meta combinations bypass the bound-edit key handling.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
            // Returning true swallows the key; false lets the edit or focus chain see it.
            return BoundEditKey(*entry, key->key(), key->text());
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool FilterBinding::BoundEditKey(const SpinnerEntry& entry, int key, const QString& text) {
    QLineEdit* edit = entry.edit;
    const bool typing = typingEdit_ == edit;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CommitTyping(entry);
        edit->selectAll();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Outside a typing session, Escape is not taken and travels on as usual.
        if (!typing) return false;
        Changed();
        // Escape restores the position from before the typing began and ends the session without
        // applying the pair rule.
        entry.spinner->SetPosition(typingStart_);
        typingEdit_ = nullptr;
        WriteEdit(entry);
        edit->selectAll();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Typed digits are committed first, so the arrow steps from the committed value.
        CommitTyping(entry);
        if (key == Qt::Key_Up)
            entry.spinner->ClickUp();
        else
            entry.spinner->ClickDown();
        edit->selectAll();
        return true;
    }
    QString digits = edit->text();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // With the whole number selected, as it is on focus-in, either key clears it; otherwise
        // the last digit goes.
        digits = edit->hasSelectedText() ? QString() : digits.left(digits.size() - 1);
    } else if (text.size() == 1 && text.at(0).isDigit()) {
        // A selected number (as the edit is entered) or a full one is typed over.
        digits = edit->hasSelectedText() || digits.size() >= 2 ? text : digits + text;
        // A refused digit leaves the text, spinner and typing state untouched and emits no change;
        // with a maximum of 36, typing 3 then 7 shows the tooltip and keeps "3".
        if (digits.toInt() > entry.spinner->Max()) {  // beyond the bounds: not taken
            SayWhy(edit, QString("Najwyżej %1").arg(entry.spinner->Max()));
            return true;
        }
    } else {
        // Letters and signs are no number; Tab, the arrows left and right and the rest as usual.
        return text.size() == 1 && text.at(0).isPrint();
    }
    // The first accepted key of a session records where the spinner stood, for Escape and for an
    // empty commit.
    if (!typing) {
        typingEdit_ = edit;
        typingStart_ = entry.spinner->Position();
    }
    Changed();
    edit->setText(digits);
    edit->end(false);
    // The spinner follows what is typed, so its arrows go on from there.
    if (!digits.isEmpty()) entry.spinner->SetPosition(digits.toInt());
    return true;
}

void FilterBinding::CommitTyping(const SpinnerEntry& entry) {
    // Only the edit of the current typing session commits; a focus-out from any other bound edit
    // does nothing.
    if (typingEdit_ != entry.edit) return;
    typingEdit_ = nullptr;
    // Nothing typed keeps the bound it had; a number takes the pair's rule, as an arrow does.
    if (entry.edit->text().isEmpty()) entry.spinner->SetPosition(typingStart_);
    const int partner = entry.partner->Position();
    // With to at 4, a typed from of 9 is set to 4 and the tooltip names 4.
    if (entry.isFrom ? entry.spinner->Position() > partner : entry.spinner->Position() < partner) {
        entry.spinner->SetPosition(partner);
        SayWhy(entry.edit, QString(entry.isFrom ? "„Od” nie może być większe niż „Do” (%1)"
                                                : "„Do” nie może być mniejsze niż „Od” (%1)")
                               .arg(partner));
    }
    const QString before = entry.edit->text();
    WriteEdit(entry);
    // The rewritten text can differ from the typed text, for example "07" is rewritten as "7", and
    // only then is another change emitted.
    if (entry.edit->text() != before) Changed();
}

void FilterBinding::CommitTypedBound() {
    // With no session, typingEdit_ is null and matches no entry, so nothing happens.
    if (const SpinnerEntry* entry = EntryOf(typingEdit_)) CommitTyping(*entry);
}

void FilterBinding::SetSpinnerStartPositions() {
    for (const SpinnerEntry& entry : spinners_) {
        entry.spinner->SetPosition(entry.start);
        WriteEdit(entry);
    }
}

// Owning boxes are skipped here because their bytes already sit in the settings that out is copied
// from.
void FilterBinding::Collect(kombinator::FilterSettings& out) const {
    for (const BoxEntry& entry : boxes_)
        if (!entry.ownsByte) kombinator::ByteOf(out, entry.byte) = entry.box->isChecked() ? 1 : 0;
    for (const SwitchEntry& entry : switches_)
        kombinator::ByteOf(out, entry.active) = entry.group->ItemIndex() == 1 ? 1 : 0;
    for (const SpinnerEntry& entry : spinners_) {
        const std::string text = entry.edit->text().toStdString();
        const auto value = kombinator::ParseStrictInt(kombinator::TrimBlanks(text));
        // The edits only ever hold the spinner's position; before FormCreate fills them the
        // spinner itself is the value.
        const bool held = value && *value >= entry.spinner->Min() && *value <= entry.spinner->Max();
        const int bound = held ? *value : entry.spinner->Position();
        // The bound fits the byte because it always lies within the spinner's range.
        kombinator::ByteOf(out, entry.value) = static_cast<std::uint8_t>(bound);
    }
}

// setChecked does not emit clicked, so owning bytes are written here directly, and no Changed is
// emitted for any control.
void FilterBinding::Apply(const kombinator::FilterSettings& s) {
    for (const BoxEntry& entry : boxes_) {
        const bool checked = kombinator::ByteOf(s, entry.byte) != 0;
        entry.box->setChecked(checked);
        if (entry.ownsByte) kombinator::ByteOf(settings_, entry.byte) = checked ? 1 : 0;
    }
    for (const SwitchEntry& entry : switches_) {
        const int item = kombinator::ByteOf(s, entry.active) != 0 ? 1 : 0;
        entry.group->SetItemIndex(item);
        kombinator::ByteOf(settings_, entry.active) = static_cast<std::uint8_t>(item);
        // instant true lets each switch action show its controls without a reveal timer.
        entry.action(item, true);
    }
    for (const SpinnerEntry& entry : spinners_) {
        entry.spinner->SetPosition(kombinator::ByteOf(s, entry.value));
        WriteEdit(entry);
    }
}
