#include "commands/edit.h"

#include <string>

#include "core/number_forms.h"
#include "pc/pc_key.h"
#include "session/entry_prompts.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

std::string PointValues(Session& s, const PointArray& X, const PointArray& Fx, int p) {
  std::string n = WholeNumber(p);
  return "X[" + n + "] = " + RealField(X[p], s.build) + " Fx[" + n +
         "] = " + RealField(Fx[p], s.build);
}

void ListPoints(Session& s, const PointArray& X, const PointArray& Fx, int NumPoints) {
  Console& con = s.con();
  con.ClearScreen();
  for (int i = 1; i <= NumPoints; ++i) {
    bool stop = PauseBeforeRow(s, i) == key::kEsc;
    con.WriteLine("pt:" + PointNumberField(i) + "  X = " + RealField(X[i], s.build) +
                  "  F(x) = " + RealField(Fx[i], s.build));
    if (stop) return;
  }
}

// The menu key, V I D M or Q; Enter and Escape mean Q. Without points each
// asking comes below the line that says so.
char AskMenuKey(Session& s, int NumPoints) {
  for (;;) {
    if (NumPoints == 0) s.con().WriteLine("No data available use KbdInput or FileInput");
    if (std::optional<char> k = AskLetterOnce(s, "[V]iew, [I]nsert, [D]elete, [M]odify, or [C/R] ?",
                                              "VIDMQ", 'Q', 'Q')) {
      return *k;
    }
  }
}

void ModifyPoints(Session& s, PointArray& X, PointArray& Fx, int NumPoints) {
  Console& con = s.con();
  for (;;) {
    std::int16_t p =
        AskPointNumber(s, "Point number to modify or 0 to stop? ", NumPoints, LineRest::kKeep);
    if (p == 0) return;
    con.WriteLine();
    con.WriteLine(PointValues(s, X, Fx, p));
    std::string n = WholeNumber(p);
    AskValue(s, "Enter new  X[" + n + "] ", X[p], LineRest::kKeep);
    AskValue(s, "Enter new Fx[" + n + "] ", Fx[p], LineRest::kKeep);
  }
}

void DeletePoints(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  Console& con = s.con();
  for (;;) {
    std::int16_t p =
        AskPointNumber(s, "Point number to delete or 0 to stop? ", NumPoints, LineRest::kKeep);
    if (p == 0) return;
    con.WriteLine("deleted:  " + PointValues(s, X, Fx, p));
    con.WriteLine();
    // The old last entry stays behind the new end.
    for (int j = p; j < NumPoints; ++j) {
      X[j] = X[j + 1];
      Fx[j] = Fx[j + 1];
    }
    --NumPoints;
    if (NumPoints == 0) {
      s.ws.HaveData = false;
      X.Fill(Real());
      Fx.Fill(Real());
      return;
    }
  }
}

void InsertPoints(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  for (;;) {
    // A full table takes no more points: only 0 is accepted then.
    int highest = NumPoints < kMaxPoints ? kMaxPoints - 1 : 0;
    std::int16_t p = AskPointNumber(s, "Insert new value after point or 0 to stop? ", highest,
                                    LineRest::kDiscard);
    if (p == 0) {
      if (NumPoints >= 1) s.ws.HaveData = true;
      return;
    }
    if (p > NumPoints) p = NumPoints;
    std::string n = WholeNumber(p + 1);
    Real newX, newFx;
    AskValue(s, "Enter  X[" + n + "] ", newX, LineRest::kKeep);
    AskValue(s, "Enter Fx[" + n + "] ", newFx, LineRest::kKeep);
    ++NumPoints;
    for (int j = NumPoints; j >= p + 2; --j) {
      X[j] = X[j - 1];
      Fx[j] = Fx[j - 1];
    }
    X[p + 1] = newX;
    Fx[p + 1] = newFx;
  }
}

}  // namespace

void Edit(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  Console& con = s.con();
  ListPoints(s, X, Fx, NumPoints);
  for (;;) {
    con.WriteLine();
    char k = AskMenuKey(s, NumPoints);
    con.WriteChar(static_cast<std::uint8_t>(k));
    con.WriteLine();
    con.WriteLine();
    switch (k) {
      case 'V':
        ListPoints(s, X, Fx, NumPoints);
        break;
      case 'M':
        ModifyPoints(s, X, Fx, NumPoints);
        break;
      case 'D':
        DeletePoints(s, X, Fx, NumPoints);
        break;
      case 'I':
        InsertPoints(s, X, Fx, NumPoints);
        break;
      default:
        return;
    }
  }
}

}  // namespace kurvato
