#pragma once

// The one rule for a hole in the readings, shared by the chart, the junction, the printed report,
// the excursions, the statistics, the study and the cursor read-out.

// True when two consecutive readings (instants in days) lie further apart than twice the
// logger's interval (seconds). Instants are kept to the millisecond, so a step that exceeds two
// intervals by less than half a millisecond is no hole; an undefined interval (below a second,
// as zero suppression leaves it) or one that is not finite breaks nowhere. Readings out of time
// order (a clock set back) are no hole either.
bool HaLacuna(double anterior, double proximo, double intervaloSegundos);
