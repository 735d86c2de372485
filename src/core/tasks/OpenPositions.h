#pragma once
// The positions 0 .. n-1 of a list, in order, from which positions can be taken out one by
// one: the task manager keeps the positions of the tasks that a pick may still hand out in
// this frame, so that no pick walks past a task that is done again. Every operation takes
// constant time.
//
//   OpenPositions open;
//   open.Reset(tasks.size());
//   for (size_t i = open.First(), next; i != OpenPositions::End; i = next) {
//       next = open.After(i);
//       if (Finished(tasks[i])) open.Close(i);
//   }
#include <cstddef>
#include <vector>

namespace tsk {

class OpenPositions {
public:
    static constexpr size_t End = static_cast<size_t>(-1);

    // Positions 0 .. pCount-1, all open.
    void Reset(size_t pCount) {
        _Next.clear();
        _Previous.clear();
        _First = _Last = End;
        Grow(pCount);
    }
    // Appends open positions up to pCount - 1.
    void Grow(size_t pCount) {
        for (size_t i = _Next.size(); i < pCount; ++i) {
            _Next.push_back(End);
            _Previous.push_back(_Last);
            (_Last == End ? _First : _Next[_Last]) = i;
            _Last = i;
        }
    }
    size_t Count() const { return _Next.size(); }

    size_t First() const { return _First; }
    // The open position after the open position pPosition; End after the last.
    size_t After(size_t pPosition) const { return _Next[pPosition]; }
    // Takes an open position out.
    void Close(size_t pPosition) {
        const size_t previous = _Previous[pPosition];
        const size_t next = _Next[pPosition];
        (previous == End ? _First : _Next[previous]) = next;
        (next == End ? _Last : _Previous[next]) = previous;
    }

private:
    std::vector<size_t> _Next;
    std::vector<size_t> _Previous;
    size_t _First = End;
    size_t _Last = End;
};

}  // namespace tsk
