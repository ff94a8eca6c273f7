/*
 * Builds the editor's tab widget with its four tabs, each placing its controls through one shared
 * FilterBinding whose UserChanged is forwarded as the editor's own signal. Clicks write straight
 * into the settings_ reference, and SettingsForRun overlays what only the controls hold onto a
 * copy of it. ApplySettings pushes a whole FilterSettings back into the controls.
 */
#include "ui/editor/filter_editor.h"

#include <QTabWidget>

#include "ui/editor/filter_binding.h"
#include "ui/editor/blocks_tab.h"
#include "ui/editor/preferences_tab.h"
#include "ui/editor/results_tab.h"
#include "ui/editor/types_tab.h"

FilterEditor::FilterEditor(kombinator::FilterSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setFixedSize(673, 428);
    // The binding is created before the tabs because each tab constructor places its controls
    // through it.
    binding_ = new FilterBinding(settings_, this);
    connect(binding_, &FilterBinding::UserChanged, this, &FilterEditor::UserChanged);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName("PageControl1");
    pageControl_->setGeometry(0, 0, 673, 428);
    types_ = new TypesTab(settings_, *binding_, pageControl_);
    types_->setObjectName("TabSheet1");
    pageControl_->addTab(types_, "   Typy ogólne   ");
    results_ = new ResultsTab(*binding_, pageControl_);
    results_->setObjectName("TabSheet2");
    pageControl_->addTab(results_, " Wyniki i bramki ");
    preferences_ = new PreferencesTab(*binding_, pageControl_);
    preferences_->setObjectName("TabSheet3");
    pageControl_->addTab(preferences_, "  Preferencje  ");
    blocks_ = new BlocksTab(*binding_, pageControl_);
    blocks_->setObjectName("TabSheet4");
    pageControl_->addTab(blocks_, " Warunki blokowe ");
    pageControl_->setCurrentIndex(0);
}

void FilterEditor::SetSpinnerStartPositions() { binding_->SetSpinnerStartPositions(); }

void FilterEditor::CommitTypedBound() { binding_->CommitTypedBound(); }

kombinator::FilterSettings FilterEditor::SettingsForRun() const {
    // The collected values go into a copy, so reading settings for a run leaves settings_
    // unchanged.
    kombinator::FilterSettings run = settings_;
    binding_->Collect(run);
    return run;
}

void FilterEditor::ApplySettings(const kombinator::FilterSettings& settings) {
    // The signal is emitted once here, because binding_->Apply sets controls without calling
    // Changed.
    emit UserChanged();
    types_->ApplyTypeMarks(settings);
    binding_->Apply(settings);
}

QTabWidget* FilterEditor::PageControl() const { return pageControl_; }
