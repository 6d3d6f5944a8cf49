/*
 * Builds round peach buttons whose click either runs a given action or opens a named route on the
 * root navigator. The insert button is the same class with fixed arguments and a rule that governs
 * when it is seen.
 */
#include "floating_buttons.h"

#include <QGraphicsDropShadowEffect>

#include "action_buttons.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"
#include "state/async.h"
#include "state/navigator.h"
#include "widgets/plain_text.h"

CustomFloatingButton::CustomFloatingButton(Args args, QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("floatingButton"));
  setToolTip(plainToolTip(args.tooltip));
  setCursor(Qt::PointingHandCursor);
  // Half of 60 is the 30px radius in the style sheet, which makes the button a circle; change the
  // two together.
  setFixedSize(60, 60);
  const int iconSize = qRound(args.iconSize);
  setIconSize(QSize(iconSize, iconSize));
  setIcon(glyphIcon(args.icon.value_or(AppIcons::penToSquare()), Qt::black, iconSize));
  setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 30px; }"
                               "QToolButton:hover { background: %2; }"
                               "QToolButton:pressed { background: %3; }")
                    .arg(AppColor::peach.name(), AppColor::peach.darker(105).name(),
                         AppColor::peach.darker(114).name()));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(14);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 90));
  setGraphicsEffect(shadow);
  // The action and route are copied into the handler because `args` ends with the constructor. The
  // action wins over the route, and the navigator is looked up at each click, so with neither an
  // action nor a navigator the click does nothing.
  connect(this, &QToolButton::clicked, this,
          [onPressed = args.onPressed, routeName = args.routeName] {
            if (onPressed) {
              onPressed();
            } else if (Navigator* root = Navigator::root(); root && !routeName.isEmpty()) {
              detach(root->open(routeName));
            }
          });
}

// `onPressed` is left empty on purpose: any action there would keep the route from opening.
FloatingButtonDesign::FloatingButtonDesign(QWidget* parent)
    : CustomFloatingButton({.tooltip = QStringLiteral("Add new File"),
                            .icon = AppIcons::plus(),
                            .iconSize = 30,
                            .onPressed = {},
                            .routeName = QStringLiteral("/galleryinsert")},
                           parent) {
  followMslOrManagerRule(this);
}
