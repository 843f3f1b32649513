# The site survey's and access-point detail's rules as tables: the walk,
# rows, security classes, sort, buttons, connected row, the connection's
# profile, the detail texts and the 802.11n rows.
nivex_add_test(NAME lumio_survey_tests
  SOURCES survey/SurveyRowsTest.cpp survey/SurveySortTest.cpp survey/ConnectProfileTest.cpp
          apdetail/ApDetailTextsTest.cpp
  LIBS lumio_core)

# The site survey page and the access-point detail panel in-process, inside
# the main dialog over the scripted Nivex table.
nivex_add_test(NAME lumio_survey_page_tests
  SOURCES pages/SurveyPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_survey_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_CURRENT_SOURCE_DIR}/survey)
add_custom_command(TARGET lumio_survey_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_survey_page_tests>/Languages)
