#pragma once
#include <QStringList>

// The program's run, from the single-instance check to the end of the
// message loop; main() creates the application object and calls it.
//
// files: document files to open once the program has started (FileOpener).
//
// A copy started while another runs creates no window and returns 0: with
// files it hands them to the running copy, which opens them and comes to
// the front; without files (or when the running copy does not answer) it
// shows " 프로그램이 이미 실행중입니다." / " 확인!!" and asks the running copy
// to come to the front.
int RunProgram(const QStringList& files = {});

// Settings of the whole run: "굴림" shown with a Korean font, 9 pt as the
// program's font.
void SetUpProgramFonts();
// Qt's own texts (standard buttons, file dialogs) in Korean when the
// translations are installed.
void SetUpProgramLanguage();
