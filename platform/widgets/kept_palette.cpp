#include "kept_palette.h"

#include <QEvent>

namespace {

class PaletteKeeper : public QObject {
 public:
  explicit PaletteKeeper(QWidget* widget) : QObject(widget) {
    setObjectName(QStringLiteral("_kestalon_palette_keeper"));
    widget->installEventFilter(this);
  }

  void setColors(std::vector<std::pair<QPalette::ColorRole, QColor>> colors) {
    colors_ = std::move(colors);
    apply(static_cast<QWidget*>(parent()));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange && watched == parent()) {
      apply(static_cast<QWidget*>(watched));
    }
    return false;
  }

 private:
  void apply(QWidget* widget) {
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

  std::vector<std::pair<QPalette::ColorRole, QColor>> colors_;
};

}  // namespace

void setKeptColors(QWidget* widget, std::vector<std::pair<QPalette::ColorRole, QColor>> colors) {
  auto* keeper = widget->findChild<PaletteKeeper*>(QStringLiteral("_kestalon_palette_keeper"),
                                                   Qt::FindDirectChildrenOnly);
  if (!keeper) {
    keeper = new PaletteKeeper(widget);
  }
  keeper->setColors(std::move(colors));
}
