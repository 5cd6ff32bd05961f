#pragma once

#include "timing/BudgetWatch.h"

class QLineEdit;

// The cost field's text turns amber from 80 % of a monthly budget and red from 100 %, in shades
// that read on a light and on a dark palette alike; within the budget it keeps its own colour.
void ShowBudgetLevel(QLineEdit& field, BudgetLevel level);
