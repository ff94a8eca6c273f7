/*
 * Plays sound files through one QSoundEffect, made on the first call and kept for every later one.
 * A file that is not loaded yet is marked with a dynamic property, and the status handler plays it
 * once loading reaches Ready.
 */
#include "ui/platform/sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const QString& path) {
    if (!QFileInfo(path).isFile()) return;
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        // The effect loads asynchronously: play as soon as it is ready; a failed load stays silent.
        QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [effect = effect_.get()] {
            if (effect->status() == QSoundEffect::Ready && effect->property("playWhenReady").toBool()) {
                effect->setProperty("playWhenReady", false);
                effect->play();
            }
        });
    }
    const QUrl source = QUrl::fromLocalFile(path);
    // The source is set only when the path changes, so a file already loaded stays Ready and a
    // repeated call plays at once.
    if (effect_->source() != source) effect_->setSource(source);
    if (effect_->status() == QSoundEffect::Ready) {
        effect_->play();
    } else {
        effect_->setProperty("playWhenReady", true);
    }
}
