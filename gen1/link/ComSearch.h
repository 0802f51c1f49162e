#pragma once

#include "gen1/state/Context.h"

#include <QStringList>

namespace torvex106 {

// The rates a connection offers: "RS232C" up to 38400, "USB" up to 115200.
QStringList BaudRatesFor(bool rs232c);
// The place of a rate in the full list ("9600" 0 to "115200" 4); 0 for anything else.
int BaudListIndex(const QString& baud);

// The last axis a search asks at each rate.
constexpr int kLastSearchAxis = 14;

enum class SearchStep { SameRate, NewRate, Exhausted };
// The next candidate: the next axis at the same rate, or axis 0 at the next rate of the
// connection; Exhausted after axis 14 at its last rate.
SearchStep AdvanceSearch(ComSearchState& state, bool rs232c);

// The axis the link talks to: the candidate while a search runs, else the chosen axis.
int AddressedAxis(const Module& module);
// The driver-version query that each candidate gets.
QString VersionQuery(int axis);

// Starts the search on the port in use with the chosen connection, at 9600 and axis 0.
void StartComSearch(Context& context, bool rs232c);
// The search's query goes to the present candidate.
void AskSearchCandidate(Context& context);
// The search button pressed again: the search stops, the port stays at the candidate's rate.
void CancelComSearch(Context& context);
// The driver on `axis` answered: the dialog shows its axis and the rate, nothing is stored before OK.
void OnComSearchHit(Context& context, int axis);
// No candidate answered, or the port failed: one "not found" box.
void EndComSearchNotFound(Context& context);

} // namespace torvex106
