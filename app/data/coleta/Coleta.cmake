# The acquisition record and the acquisition file; included by app/data/CMakeLists.txt.
target_sources(mirelo_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Coleta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextoColeta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArquivoColeta.cpp
)
