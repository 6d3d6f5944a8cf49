#include "transitions.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <vector>

namespace {

struct Motion {
  QPoint offset;  // where the page starts, relative to its place
  bool fades = false;
  QEasingCurve curve = QEasingCurve::OutCubic;
};

Motion motionOf(Transition transition, const QSize& size) {
  switch (transition) {
    case Transition::Default:
      return {QPoint(0, size.height() / 4), true, QEasingCurve::OutCubic};
    case Transition::SlideFromRight:
      return {QPoint(size.width(), 0), false, QEasingCurve::OutQuart};
    case Transition::Fade:
      return {QPoint(), true, QEasingCurve::Linear};
    case Transition::SlideFromLeftFade:
      return {QPoint(-size.width(), 0), true, QEasingCurve::OutCubic};
    case Transition::SlideFromRightFade:
      return {QPoint(size.width(), 0), true, QEasingCurve::OutCubic};
    case Transition::ScaleIn:
      return {QPoint(), true, QEasingCurve::OutBack};
  }
  return {};
}

// A page fades through an effect that paints the page into a picture; a
// widget inside with an effect of its own (a button's shadow) would begin a
// second painter on that picture, frame after frame ("QPainter::begin: A paint
// device can only be painted by one painter at a time."). Their effects rest
// while the page fades; a page that moved in gets them back once still, and a
// page that moved out goes with them at rest.
std::vector<QPointer<QGraphicsEffect>> restInnerEffects(QWidget* page) {
  std::vector<QPointer<QGraphicsEffect>> rested;
  for (QWidget* inner : page->findChildren<QWidget*>()) {
    QGraphicsEffect* effect = inner->graphicsEffect();
    if (effect && effect->isEnabled()) {
      effect->setEnabled(false);
      rested.emplace_back(effect);
    }
  }
  return rested;
}

void run(QWidget* page,
         Transition transition,
         int durationMs,
         bool in,
         std::function<void()> done) {
  const QPoint home = page->parentWidget() ? QPoint(0, 0) : page->pos();
  const Motion motion = motionOf(transition, page->size());
  auto* group = new QParallelAnimationGroup(page);
  if (!motion.offset.isNull()) {
    auto* slide = new QPropertyAnimation(page, "pos", group);
    slide->setDuration(durationMs);
    slide->setStartValue(in ? home + motion.offset : home);
    slide->setEndValue(in ? home : home + motion.offset);
    slide->setEasingCurve(in ? motion.curve : QEasingCurve::InCubic);
    page->move(slide->startValue().toPoint());
    group->addAnimation(slide);
  }
  if (transition == Transition::ScaleIn && page->metaObject()->indexOfProperty("scale") >= 0) {
    auto* grow = new QPropertyAnimation(page, "scale", group);
    grow->setDuration(durationMs);
    grow->setStartValue(in ? 0.8 : 1.0);
    grow->setEndValue(in ? 1.0 : 0.8);
    grow->setEasingCurve(in ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    group->addAnimation(grow);
  }
  QPointer<QGraphicsOpacityEffect> effect;
  std::vector<QPointer<QGraphicsEffect>> rested;
  if (motion.fades) {
    rested = restInnerEffects(page);
    effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(in ? 0.0 : 1.0);
    page->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", group);
    fade->setDuration(durationMs);
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    group->addAnimation(fade);
  }
  QPointer<QWidget> guard(page);
  QObject::connect(group, &QAbstractAnimation::finished, page, [guard, home, in, done, rested] {
    if (!guard) {
      return;
    }
    if (in) {
      // Painting through an effect costs a render per frame; drop it when still.
      guard->setGraphicsEffect(nullptr);
      guard->move(home);
      for (const QPointer<QGraphicsEffect>& inner : rested) {
        if (inner) {
          inner->setEnabled(true);
        }
      }
    }
    if (done) {
      done();
    }
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

void animatePageIn(QWidget* page,
                   Transition transition,
                   int durationMs,
                   std::function<void()> done) {
  run(page, transition, durationMs, true, std::move(done));
}

void animatePageOut(QWidget* page,
                    Transition transition,
                    int durationMs,
                    std::function<void()> done) {
  run(page, transition, durationMs, false, std::move(done));
}
