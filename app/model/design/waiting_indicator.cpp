/*
 * Gives the spinner a whole-number size, while size_ keeps the unrounded one.
 */
#include "waiting_indicator.h"

#include "model/theme/apptheme.h"

WaitingIndicator::WaitingIndicator(double size, Qt::Alignment alignment, QWidget* parent)
    : FadingCubeSpinner(qRound(size), AppColor::peach, 2400, alignment, parent), size_(size) {}
