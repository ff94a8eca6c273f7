#pragma once
// Small controls of the final stage: the SystemList's model, masked edits read as the user sees
// them, glyph pictures; its boxes are built with the window's shared builders.

#include <QAbstractListModel>
#include <QIcon>
#include <QLineEdit>
#include <string>
#include <vector>

#include "ui/widgets/builders.h"
#include "ui/widgets/masked_edit.h"
#include "ui/widgets/radio_group.h"

// The SystemList behind ListBox1: the lines kept byte for byte, shown one per row. A view of
// the vector, so a system of any length costs no widget item per line.
class SystemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SystemListModel(QObject* parent) : QAbstractListModel(parent) {}
    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);
    void Append(std::string line);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> lines_;
};

// Pictures for the glyph buttons and the print box, drawn so no image files are needed.
QIcon BackGlyph();
QIcon SaveGlyph();
QIcon PrinterGlyph();
QPixmap CouponPicture(int width, int height);
