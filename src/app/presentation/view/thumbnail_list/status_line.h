#pragma once

#include <QLabel>
#include <QString>

namespace vantor {

// One line of status that, when the room is too narrow, breaks after each "·" and nowhere else:
// "Capturing every 5 minutes ·" over "next 09:05". Word wrapping alone breaks Japanese text
// between any two characters.
class StatusLine : public QLabel {
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setLine(const QString& line);
    const QString& line() const { return _line; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _fit();

    QString _line;
};

}  // namespace vantor
