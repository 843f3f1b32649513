/*
 * Numbers the tests' dialog templates and controls; IDD_MISSING must match no template.
 */
#pragma once

#define IDD_PLAIN 200
#define IDD_PAGE_ONE 201
#define IDD_PAGE_TWO 202
#define IDD_MISSING 299
#define IDC_EDIT 1000
#define IDC_LABEL 1001
#define IDC_GO 1002
