#pragma once

#include <QString>
#include <functional>
#include <memory>

class VacationViewcon;

// "Refuse Reason": the reason field and "Submit" and "Cancel"; a tap outside
// does not close it. "Submit" with a reason closes it and hands the reason to
// `onReason`; without one it stays open. The dialog keeps the controller
// alive while it is open. Returns at once.
void showRefuseDialog(std::shared_ptr<VacationViewcon> controller,
                      std::function<void(const QString&)> onReason);
