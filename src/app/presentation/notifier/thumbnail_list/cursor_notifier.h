#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "presentation/notifier/change_notifier.h"
#include "presentation/viewmodel/thumbnail_list/snap_vm.h"

namespace vantor {

class L10n;

// The timeline's cursor: the snap grid, the cursor's time and its x in the timeline area.
class CursorNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit CursorNotifier(QObject* parent = nullptr);

    const std::vector<SnapVm>& snapList() const { return _snapList; }
    std::int64_t position() const { return _position; }
    double cursorX() const { return _cursorX; }
    std::int64_t currentSnapSize() const { return _currentSnapSize; }

    // Relabels the choices in the language of `l10n`; notifies.
    void initSnapList(const L10n& l10n);
    // The choice's seconds, or 300 without a choice; notifies. The cursor is not re-snapped.
    void setCurrentSnapSize(const std::optional<SnapVm>& snap);
    // The chooser's selected value: the choice whose seconds are the current snap size.
    SnapVm getCurrentSnapSize() const;

    // Moves the cursor to the snapped time under x; an x outside 0..width changes nothing.
    void setPositionWithScale(double x, double width, std::int64_t scaleStart,
                              std::int64_t scaleEnd);
    // Puts the cursor at a time of the day (kept within 0..86400) as given, for moves that have
    // already chosen a grid point; then as updatePositionWithScale.
    void setPosition(std::int64_t seconds, double width, std::int64_t scaleStart,
                     std::int64_t scaleEnd);
    // Recomputes cursorX for the given geometry; notifies.
    void updatePositionWithScale(double width, std::int64_t scaleStart, std::int64_t scaleEnd);

    QString currentTimeString() const { return _getTimeString(_position); }
    static QString _getTimeString(std::int64_t seconds);

    static std::vector<SnapVm> snapChoices(const L10n& l10n);

  private:
    std::vector<SnapVm> _snapList;
    std::int64_t _position = 0;
    double _cursorX = 0.0;
    std::int64_t _currentSnapSize = 300;
};

}  // namespace vantor
