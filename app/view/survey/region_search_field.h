#pragma once

class CustomTextFormField;
class RegionListCon;
class QWidget;

// The search field above a region list: label "Search", a search icon in
// front; every change of its text filters the controller's regions. Owned by
// `parent`; the controller outlives it.
CustomTextFormField* regionSearchField(RegionListCon& controller, QWidget* parent);
