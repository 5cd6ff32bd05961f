#pragma once

#include "timing/BudgetWatch.h"

class QWidget;

// The cost field's text turns amber from the lowest warning below 100 % of a monthly budget (80 %
// unless the settings choose another) and red from 100 %, in shades that read on a light and on
// a dark palette alike; within the budget it keeps its own colour.
void ShowBudgetLevel(QWidget& field, BudgetLevel level);
