/*
 * Attaches to a widget a child object that remembers colours and a font and puts them back after
 * events that can lose them. setKeptColors() and setKeptFont() find the widget's keeper or create
 * it, store the values and apply them at once. From then on its event filter reapplies the colours
 * on a palette change and the font on a style or parent change.
 */
#include "kept_palette.h"

#include <QEvent>
#include <optional>

namespace {

class LookKeeper : public QObject {
 public:
  explicit LookKeeper(QWidget* widget) : QObject(widget) {
    setObjectName(QStringLiteral("_kestalon_look_keeper"));
    widget->installEventFilter(this);
  }

  static LookKeeper* of(QWidget* widget) {
    // The class has no Q_OBJECT, so the name is what singles the keeper out. Searching direct
    // children only avoids picking up the keeper of a nested widget.
    auto* keeper = widget->findChild<LookKeeper*>(QStringLiteral("_kestalon_look_keeper"),
                                                  Qt::FindDirectChildrenOnly);
    return keeper ? keeper : new LookKeeper(widget);
  }

  void setColors(std::vector<std::pair<QPalette::ColorRole, QColor>> colors) {
    colors_ = std::move(colors);
    applyColors(widget());
  }

  void setFont(const QFont& font) {
    font_ = font;
    applyFont(widget());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) {
      return false;
    }
    switch (event->type()) {
      case QEvent::PaletteChange:
        applyColors(widget());
        break;
      case QEvent::StyleChange:
      case QEvent::ParentChange:
        applyFont(widget());
        break;
      default:
        break;
    }
    // Returning false lets the widget handle the event as well.
    return false;
  }

 private:
  QWidget* widget() const { return static_cast<QWidget*>(parent()); }

  void applyColors(QWidget* widget) {
    QPalette palette = widget->palette();
    bool changed = false;
    for (const auto& [role, color] : colors_) {
      for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (palette.color(group, role) != color) {
          palette.setColor(group, role, color);
          changed = true;
        }
      }
    }
    if (changed) {
      widget->setPalette(palette);  // the PaletteChange it sends finds nothing to change
    }
  }

  void applyFont(QWidget* widget) {
    // An equal font may be merely inherited; without WA_SetFont it is set anyway, so that it
    // counts as the widget's own.
    if (font_ && (widget->font() != *font_ || !widget->testAttribute(Qt::WA_SetFont))) {
      widget->setFont(*font_);
    }
  }

  std::vector<std::pair<QPalette::ColorRole, QColor>> colors_;
  std::optional<QFont> font_;
};

}  // namespace

void setKeptColors(QWidget* widget, std::vector<std::pair<QPalette::ColorRole, QColor>> colors) {
  LookKeeper::of(widget)->setColors(std::move(colors));
}

void setKeptFont(QWidget* widget, const QFont& font) {
  LookKeeper::of(widget)->setFont(font);
}
