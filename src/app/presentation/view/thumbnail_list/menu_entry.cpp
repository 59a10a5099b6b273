#include "presentation/view/thumbnail_list/menu_entry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include "presentation/view/base/legible_colour.h"

namespace vantor::menu_entry {

namespace {

const char* kValue = "vantorValue";

class EntryWidget : public QWidget {
  public:
    EntryWidget(QWidgetAction* action, QString text, QColor color, std::optional<QColor> square,
                QIcon icon)
        : _action(action),
          _text(std::move(text)),
          _color(std::move(color)),
          _square(std::move(square)),
          _icon(std::move(icon)) {
        setMouseTracking(true);
        setMinimumHeight(kHeight);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
        setMinimumWidth(16 + 16 + 8 + fontMetrics().horizontalAdvance(_text) + 24);
    }
    QString text() const { return _text; }

  protected:
    void enterEvent(QEnterEvent*) override {
        _hovered = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        _hovered = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // Widgets inside a menu choose themselves: trigger, then close the whole menu, the menus
        // this one is a submenu of included.
        QList<QPointer<QWidget>> menus;
        for (QWidget* w = parentWidget(); qobject_cast<QMenu*>(w); w = w->parentWidget())
            menus.append(w);
        _action->trigger();
        for (const auto& menu : menus)
            if (menu) menu->close();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (_hovered) p.fillRect(rect(), QColor(255, 255, 255, 0x1F));
        int x = 16;
        const int cy = height() / 2;
        if (_square) {
            p.fillRect(QRect(x, cy - 8, 16, 16), *_square);
            x += 16 + 8;
        } else if (!_icon.isNull()) {
            _icon.paint(&p, QRect(x, cy - 10, 20, 20));
            x += 20 + 8;
        }
        p.setPen(_color);
        p.drawText(QRect(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }

  private:
    QWidgetAction* _action;
    QString _text;
    QColor _color;
    std::optional<QColor> _square;
    QIcon _icon;
    bool _hovered = false;
};

// 16 pixels with a faint line across the middle.
class DividerWidget : public QWidget {
  public:
    DividerWidget() {
        setFixedHeight(16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), QColor(255, 255, 255, 0x1F));
    }
};

void add(QMenu& menu, const QString& text, const QColor& color, std::optional<QColor> square,
         const QIcon& icon, std::int64_t value) {
    auto* action = new QWidgetAction(&menu);
    action->setText(text);
    action->setProperty(kValue, QVariant::fromValue<qint64>(value));
    action->setDefaultWidget(new EntryWidget(action, text, color, square, icon));
    menu.addAction(action);
}

}  // namespace

void addTag(QMenu& menu, const Tag& tag) {
    const QColor color =
        legibleOn(QColor::fromRgba(tag.color), menu.palette().color(QPalette::Window));
    add(menu, tag.title, color, color, {}, tag.id);
}

void addText(QMenu& menu, const QString& text, const QColor& color, std::int64_t value,
             const QIcon& icon) {
    add(menu, text, color, std::nullopt, icon, value);
}

void addDivider(QMenu& menu) {
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(new DividerWidget);
    action->setEnabled(false);
    menu.addAction(action);
}

std::optional<std::int64_t> exec(QMenu& menu, const QPoint& globalPosition) {
    std::optional<std::int64_t> chosen;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* action) {
        const QVariant value = action->property(kValue);
        if (value.isValid()) chosen = value.toLongLong();
    });
    menu.exec(globalPosition);
    return chosen;
}

}  // namespace vantor::menu_entry
