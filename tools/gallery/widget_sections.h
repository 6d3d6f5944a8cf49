#pragma once

class QWidget;

// The gallery's bodies for the layout and input widgets of platform/widgets,
// each following the theme.

// Feature tiles wrapped in centred rows.
QWidget* flowLayoutBody();
// 5,000 rows and 5,000 tiles in card lists.
QWidget* cardListBody();
// A list under the pull-to-refresh wrapper, refreshing (it never ends here).
QWidget* refreshWrapperBody();
// A doctor look-up: "ali" finds rows, "zzz" nothing, "slow" keeps waiting.
QWidget* typeAheadBody();
// The range picker on March 2024 with the 4th to the 12th chosen.
QWidget* dateRangeBody();
