#pragma once

// The program's run, from the single-instance check to the end of the
// message loop; main() creates the application object and calls it.
//
// A copy started while another runs shows " 프로그램이 이미 실행중입니다." /
// " 확인!!", asks the running copy to come to the front and returns 0
// without creating any window.
int RunProgram();

// Settings of the whole run: "굴림" shown with a Korean font, 9 pt as the
// program's font.
void SetUpProgramFonts();
// Qt's own texts (standard buttons, file dialogs) in Korean when the
// translations are installed.
void SetUpProgramLanguage();
