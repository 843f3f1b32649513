# The client programs' record codecs: the Block Ack capability and MAC texts.
nivex_add_test(NAME nivex_codecs_tests SOURCES codecs/BaCapabilityTest.cpp codecs/MacTextTest.cpp LIBS nivex_codecs)
