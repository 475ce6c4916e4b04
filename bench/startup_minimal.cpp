// The baseline of the start-up benchmark: plain FLTK, the calculator's window
// with the same widgets (kinds, places, captions and tooltips of like length),
// and nothing else: no wrapper library, no number engine.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Spinner.H>

#include <string>

namespace {

// Captions count row by row: in the 3 by 3 grid at (40, 215), row 1, column 2 is captioned 5 and
// sits at x = 40 + 2*(30+10) = 120, y = 215 + 1*(25+5) = 245.
void grid(int rows, int cols, int x, int y, int w, int h, int gap_x, int gap_y,
          const char *tip) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto *b = new Fl_Button(x + c * (w + gap_x), y + r * (h + gap_y), w, h);
      // The caption comes from a temporary string that dies at the end of this statement, so the
      // widget needs its own copy.
      b->copy_label(std::to_string(r * cols + c).c_str());
      if (tip) b->copy_tooltip(tip);
    }
}

}  // namespace

int main() {
  Fl::scheme("gtk+");
  // Constructing the window makes it FLTK's current group, so the widgets created below, those
  // from grid included, become its children without being added by hand.
  auto *win = new Fl_Double_Window(100, 100, 730, 460);
  win->copy_label("Minimal : fenêtre de référence");
  const int boxes[7][4] = {{40, 10, 110, 25},   {200, 10, 515, 25},  {200, 100, 515, 25},
                           {40, 180, 110, 25},  {170, 180, 110, 25}, {300, 180, 415, 25},
                           {40, 390, 230, 25}};
  for (const auto &b : boxes) {
    auto *box = new Fl_Box(FL_ENGRAVED_BOX, b[0], b[1], b[2], b[3], nullptr);
    box->copy_label("Rubrique de la fenêtre");
  }
  const char *tip = "La pression des boutons édite le champ coché";
  (new Fl_Input(200, 40, 485, 25))->textcolor(FL_DARK_BLUE);
  auto *formula_target = new Fl_Radio_Round_Button(695, 40, 25, 25);
  formula_target->copy_tooltip(tip);
  // Four rows at y = 40, 70, 100 and 130; the radio buttons of the next loop use the same step and
  // line up with them.
  for (int i = 0; i < 4; ++i) {
    auto *in = new Fl_Input(40, 40 + 30 * i, 110, 25);
    in->copy_label("x = ");
    in->textcolor(FL_DARK_BLUE);
  }
  for (int i = 0; i < 4; ++i)
    (new Fl_Radio_Round_Button(155, 40 + 30 * i, 25, 25))->copy_tooltip(tip);
  auto *spin = new Fl_Spinner(270, 70, 50, 25);
  spin->type(FL_INT_INPUT);
  spin->copy_label("Décimales ");
  spin->textcolor(FL_RED);
  spin->range(0, 100);
  spin->step(1);
  spin->value(50);
  spin->copy_tooltip("Nombre de décimales du résultat");
  (new Fl_Check_Button(330, 70, 50, 25))->copy_label("Sci.");
  (new Fl_Return_Button(395, 70, 100, 25))->copy_label("Evaluer");
  (new Fl_Button(505, 70, 100, 25))->copy_label("Effacer");
  (new Fl_Button(615, 70, 100, 25))->copy_label("Copier");
  new Fl_Output(200, 130, 515, 25);
  grid(3, 3, 40, 215, 30, 25, 10, 5, nullptr);
  grid(2, 2, 40, 305, 50, 25, 10, 5, nullptr);
  grid(5, 1, 200, 215, 50, 25, 5, 5, "Multiplication");
  grid(8, 5, 300, 215, 75, 25, 10, 5, "Fonction de Bessel J(n,x)");
  grid(1, 9, 40, 425, 20, 25, 6, 6, "Constante de Boltzmann (J/K)");
  // This clears the other radio buttons of the same parent, so it has to come after all five exist
  // in the window.
  formula_target->setonly();
  win->show();
  return Fl::run();
}
