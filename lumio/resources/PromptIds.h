// The identity prompt panel's controls (template 434, PromptPanel.rc).
#pragma once

#define IDC_PROMPT_DESCRIPTION 2960
#define IDC_PROMPT_ID_LABEL 2961
#define IDC_PROMPT_PASSWORD_LABEL 2962
#define IDC_PROMPT_ID 2963
#define IDC_PROMPT_PASSWORD 2964
