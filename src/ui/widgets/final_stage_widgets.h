#pragma once
// Small controls of the final stage: the SystemList's model, masked edits read as the user sees
// them, glyph pictures; its boxes are built with the window's shared builders.

#include <QAbstractListModel>
#include <QIcon>
#include <QLineEdit>
#include <string>
#include <vector>

#include "model/combination.h"

#include "ui/widgets/builders.h"
#include "ui/widgets/masked_edit.h"
#include "ui/widgets/radio_group.h"

// ListBox1's rows: the SystemList byte for byte, one line per row. A view of a vector its owner
// keeps, so a system of any length costs no widget item per line; the owner tells it when the
// lines were replaced or one was added, and until then it shows the rows it was told of.
class SystemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    SystemListModel(const std::vector<kombinator::CanonicalLine>& lines, QObject* parent)
        : QAbstractListModel(parent), lines_(lines) {}
    void LinesReplaced();
    void LinesAppended();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<kombinator::CanonicalLine>& lines_;
    int rows_ = 0;
};

// Pictures for the glyph buttons and the print box, drawn so no image files are needed.
QIcon BackGlyph();
QIcon SaveGlyph();
QIcon PrinterGlyph();
QPixmap CouponPicture(int width, int height);
