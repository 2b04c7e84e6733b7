#pragma once

#include <QPlainTextEdit>

// The notice on the marker jornadas, read while the jornada is typed. Its lines stand in
// two columns split at the empty line, side by side, so that the notice keeps to the
// height of the day summary it lies over and leaves the pages' tabs and the card's first
// rows in sight.
class NoticeMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit NoticeMemo(QWidget* parent = nullptr);

    // The room the two columns take, margins included.
    QSize columnsSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines before the empty one, and those after it.
    std::pair<QStringList, QStringList> columns() const;
};
