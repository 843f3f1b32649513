# The site survey's and access-point detail's rules as tables: the walk,
# rows, security classes, sort, buttons, connected row, the connection's
# profile, the detail texts and the 802.11n rows.
nivex_add_test(NAME lumio_survey_tests
  SOURCES survey/SurveyRowsTest.cpp survey/SurveySortTest.cpp survey/ConnectProfileTest.cpp
          survey/ApDetailTextsTest.cpp
  LIBS lumio_core)
