#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "widgets/font_icon.h"

class QLabel;
class QToolButton;
class QVariantAnimation;

// A round floating button that unfolds upwards into labelled actions, the
// first action at the top. While unfolded its icon is the close glyph; a
// tap on an action folds it and runs the action. The widget keeps its
// bottom right corner in place as it unfolds, so a keeper that anchors it to
// its parent's corner (floatAtBottomRight) still holds. Owns its children
// through Qt parenting; UI thread only.
class UnfoldingButton : public QWidget {
  Q_OBJECT

 public:
  struct Action {
    QString text;
    FontGlyph icon;
    std::function<void()> run;
    QString name;  // the object name of the action's button
  };
  struct Look {
    QColor fill;       // the buttons
    QColor ink;        // their icons
    QColor labelFill;  // the chips with the actions' names
    QColor labelInk;
  };

  UnfoldingButton(FontGlyph openIcon,
                  FontGlyph closeIcon,
                  QList<Action> actions,
                  QWidget* parent = nullptr);

  void setLook(const Look& look);
  bool isUnfolded() const { return unfolded_; }
  void setUnfolded(bool unfolded);

  QToolButton* mainButton() const { return main_; }
  QToolButton* actionButton(int index) const { return buttons_.value(index); }
  QLabel* actionLabel(int index) const { return labels_.value(index); }

  static constexpr int kMainSide = 60;
  static constexpr int kActionSide = 44;
  static constexpr int kGap = 14;

 private:
  void layOut(qreal shown);
  void restyle();

  FontGlyph openIcon_;
  FontGlyph closeIcon_;
  QList<Action> actions_;
  QToolButton* main_{};
  QList<QToolButton*> buttons_;
  QList<QLabel*> labels_;
  QVariantAnimation* unfold_{};
  Look look_{};
  bool unfolded_ = false;
};
