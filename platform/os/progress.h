#pragma once
// What a long job (a backup, a restore, an import, a recompute) tells of itself while it runs:
// how much of the whole is done, in the job's own units (pages, rows, documents). The job
// tells as often as suits it; the listener chooses what to show and when. Only declarations
// and inline helpers, so that every layer, the database's too, can tell.
#include <QtGlobal>
#include <algorithm>
#include <functional>

namespace qos {

// `done` of `total` units; a total of 0 means nothing is to be done.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Tells the listener, if there is one.
inline void tell(const Progress& progress, qint64 done, qint64 total) {
  if (progress) progress(done, total);
}

// The listener of one part of a job made of parts: the part's own done of total is told to
// `whole` as lying between `first` and `last` of the whole's `wholeTotal`. Empty when `whole`
// is, so a part asks nothing of a job nobody watches.
inline Progress progressPart(const Progress& whole, qint64 first, qint64 last, qint64 wholeTotal) {
  if (!whole) return {};
  return [=](qint64 done, qint64 total) {
    const qint64 share = total > 0 ? (last - first) * std::clamp<qint64>(done, 0, total) / total : last - first;
    whole(first + share, wholeTotal);
  };
}

}  // namespace qos
